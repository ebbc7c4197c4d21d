# Lays out the application package from the shipped content (SRC_ASSETS)
# and the generated art (GEN) in OUT. Run with cmake -P. Copies, not links:
# the URL loader reads only files whose real path is inside the package.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/Android/assets")
file(COPY "${SRC_ASSETS}/" DESTINATION "${OUT}/assets")
foreach(d textures fonts sounds rad_kalith_dialog embeds)
  file(COPY "${GEN}/${d}" DESTINATION "${OUT}/Android/assets")
endforeach()
# The items' reward pictures, where the configuration's paths lead under the asset prefix.
if(EXISTS "${GEN}/images")
  file(COPY "${GEN}/images" DESTINATION "${OUT}/Android")
endif()
# The shared font packages load without the asset prefix, beside the faces.
if(EXISTS "${GEN}/font_packages")
  file(COPY "${GEN}/font_packages/" DESTINATION "${OUT}/assets/fonts")
endif()
file(TOUCH "${OUT}/.package")
