# Lays out the application package from the shipped content (SRC_ASSETS)
# and the generated art (GEN) in OUT. Run with cmake -P. Copies, not links:
# the URL loader reads only files whose real path is inside the package.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/Android/assets")
file(COPY "${SRC_ASSETS}/" DESTINATION "${OUT}/assets")
# (The HUD's bitmap fonts are rasterised from the faces at run time.)
foreach(d textures sounds rad_kalith_dialog embeds)
  file(COPY "${GEN}/${d}" DESTINATION "${OUT}/Android/assets")
endforeach()
# The items' reward pictures, where the configuration's paths lead under the asset prefix.
if(EXISTS "${GEN}/images")
  file(COPY "${GEN}/images" DESTINATION "${OUT}/Android")
endif()
# The achievement list's pictures, under the asset prefix as their paths name them.
if(EXISTS "${GEN}/assets/images")
  file(COPY "${GEN}/assets/images" DESTINATION "${OUT}/Android/assets")
endif()
# The shared font packages load without the asset prefix, beside the faces.
if(EXISTS "${GEN}/font_packages")
  file(COPY "${GEN}/font_packages/" DESTINATION "${OUT}/assets/fonts")
endif()
# The CJK face, from the system's font package, beside the DejaVu faces.
if(CJK_FACE AND EXISTS "${CJK_FACE}")
  file(COPY "${CJK_FACE}" DESTINATION "${OUT}/assets/fonts")
  if(EXISTS "/usr/share/doc/fonts-wqy-microhei/copyright")
    file(COPY_FILE "/usr/share/doc/fonts-wqy-microhei/copyright" "${OUT}/assets/fonts/LICENSE-wqy-microhei.txt")
  endif()
endif()
file(TOUCH "${OUT}/.package")
