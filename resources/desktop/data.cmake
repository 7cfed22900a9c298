# The files the program reads beside itself (<prefix>/share/quillara: tips, help
# pages, the samples font, the folder of new-font templates) and what a desktop
# needs to offer it (menu entry, AppStream data, icons). The program finds its
# data relative to its executable (bin/../share/quillara), so the same files are
# staged into the build tree, where build/bin/quillara finds them too; the copies
# compiled into the program stay as the fall-back.

set(QLR_RESOURCES ${CMAKE_SOURCE_DIR}/resources)
set(QLR_DATA_STAGE ${CMAKE_BINARY_DIR}/share/quillara)
file(GLOB QLR_HELP_FILES CONFIGURE_DEPENDS ${QLR_RESOURCES}/help/*)
file(GLOB QLR_TEMPLATE_FILES CONFIGURE_DEPENDS ${QLR_RESOURCES}/templates/*)
set(QLR_STAGE_STAMP ${CMAKE_BINARY_DIR}/CMakeFiles/quillara_data.stamp)
set(QLR_STAGE_TEMPLATES)
if(QLR_TEMPLATE_FILES)
  set(QLR_STAGE_TEMPLATES COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QLR_TEMPLATE_FILES}
                          ${QLR_DATA_STAGE}/templates)
endif()
add_custom_command(OUTPUT ${QLR_STAGE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QLR_DATA_STAGE}/help ${QLR_DATA_STAGE}/templates
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QLR_HELP_FILES} ${QLR_DATA_STAGE}/help
  ${QLR_STAGE_TEMPLATES}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QLR_RESOURCES}/tips/qlr.tip
          ${QLR_DATA_STAGE}/qlr.tip
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QLR_RESOURCES}/builtin/samples.ttf
          ${QLR_DATA_STAGE}/Samples.smp
  COMMAND ${CMAKE_COMMAND} -E touch ${QLR_STAGE_STAMP}
  DEPENDS ${QLR_HELP_FILES} ${QLR_TEMPLATE_FILES} ${QLR_RESOURCES}/tips/qlr.tip
          ${QLR_RESOURCES}/builtin/samples.ttf
  COMMENT "Staging the shipped data into ${QLR_DATA_STAGE}"
  VERBATIM)
add_custom_target(quillara_data ALL DEPENDS ${QLR_STAGE_STAMP})
add_dependencies(quillara quillara_data)

# bin and share as fixed names: the program looks for ../share/quillara.
install(FILES ${QLR_RESOURCES}/tips/qlr.tip DESTINATION share/quillara)
install(FILES ${QLR_RESOURCES}/builtin/samples.ttf DESTINATION share/quillara RENAME Samples.smp)
install(FILES ${QLR_HELP_FILES} DESTINATION share/quillara/help)
if(QLR_TEMPLATE_FILES)
  install(FILES ${QLR_TEMPLATE_FILES} DESTINATION share/quillara/templates)
else()
  install(DIRECTORY DESTINATION share/quillara/templates)
endif()
install(FILES ${QLR_RESOURCES}/desktop/quillara.desktop DESTINATION share/applications)
install(FILES ${QLR_RESOURCES}/desktop/com.tarnwick.Quillara.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${QLR_RESOURCES}/icons/quillara.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${QLR_RESOURCES}/desktop/icons/quillara-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quillara.png)
endforeach()
