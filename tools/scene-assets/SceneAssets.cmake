# The scene asset list ("scene-assets.txt" in the asset folder): which files
# each scene opens, recorded by running every play-through script with the
# asset log, one process per script. The browser's packs are cut from it and
# images are decoded ahead from it. Lines "Scene<TAB>file". The same runs
# write, per script, the largest size each picture is drawn at (NAME.drawn
# beside the records, read by the asset checks).
file(GLOB POTTERY_RECORD_SCRIPTS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/scripts/*.script")
set(POTTERY_RECORD_DIR "${CMAKE_BINARY_DIR}/scene-assets")
set(records "")
foreach(script ${POTTERY_RECORD_SCRIPTS})
  get_filename_component(name "${script}" NAME_WE)
  set(out "${POTTERY_RECORD_DIR}/${name}.txt")
  add_custom_command(OUTPUT "${out}" "${POTTERY_RECORD_DIR}/${name}.drawn"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${POTTERY_RECORD_DIR}"
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:pottery-game> -DSCRIPT=${script} -DOUT=${out}
            -DDRAWN=${POTTERY_RECORD_DIR}/${name}.drawn -P ${CMAKE_CURRENT_LIST_DIR}/record.cmake
    DEPENDS pottery-game "${script}" ${CMAKE_CURRENT_LIST_DIR}/record.cmake
    COMMENT "Recording the assets of ${name}"
    VERBATIM)
  list(APPEND records "${out}")
endforeach()
set(POTTERY_SCENE_ASSETS "${POTTERY_ASSET_DIR}/scene-assets.txt")
add_custom_command(OUTPUT "${POTTERY_RECORD_DIR}/merged.stamp"
  COMMAND ${CMAKE_COMMAND} -DOUT=${POTTERY_SCENE_ASSETS} "-DRECORDS=${records}" -P ${CMAKE_CURRENT_LIST_DIR}/merge.cmake
  COMMAND ${CMAKE_COMMAND} -E touch "${POTTERY_RECORD_DIR}/merged.stamp"
  DEPENDS ${records} ${CMAKE_CURRENT_LIST_DIR}/merge.cmake
  COMMENT "Writing the scene asset list"
  VERBATIM)
add_custom_target(scene-assets ALL DEPENDS "${POTTERY_RECORD_DIR}/merged.stamp")
