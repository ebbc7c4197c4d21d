# Lays out the application package from the shipped content (SRC_ASSETS)
# and the generated art (GEN) in OUT. Run with cmake -P.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/Android/assets")
file(CREATE_LINK "${SRC_ASSETS}" "${OUT}/assets" SYMBOLIC)
foreach(d textures fonts sounds rad_kalith_dialog)
  file(CREATE_LINK "${GEN}/${d}" "${OUT}/Android/assets/${d}" SYMBOLIC)
endforeach()
file(TOUCH "${OUT}/.package")
