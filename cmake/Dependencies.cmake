# Third-party libraries, all from Debian packages (see scripts/deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(Freetype REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
# The game's HTTP client and the loopback servers' HTTP library. Debian ships
# it compiled with TLS, and the header lays its client out by that switch: a
# unit compiled without it disagrees with the library on the client's members
# and corrupts the heap.
find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
add_library(qrx_httplib INTERFACE)
target_include_directories(qrx_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_compile_definitions(qrx_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
target_link_libraries(qrx_httplib INTERFACE OpenSSL::SSL OpenSSL::Crypto)
target_link_libraries(qrx_httplib INTERFACE ${HTTPLIB_LIBRARY})

# The game's allocator. The game makes many small allocations a frame and
# re-creates its art on every start: jemalloc serves both with fewer
# instructions and reuses freed pages where glibc's allocator faults in fresh
# ones. The sanitizer builds keep their own allocator.
if(NOT QRX_SANITIZE AND NOT QRX_FUZZ)
  pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
endif()
# Links the game's allocator into an executable that runs the game.
function(qrx_use_game_allocator target)
  if(TARGET PkgConfig::JEMALLOC)
    target_link_libraries(${target} PRIVATE PkgConfig::JEMALLOC)
  endif()
endfunction()
