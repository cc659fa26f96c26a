# The page: twinplay.js, .wasm and .data (the fonts) beside index.html in build-web/page.
set(page_dir ${PROJECT_BINARY_DIR}/page)
set(fonts /usr/share/fonts/truetype/dejavu)
set_target_properties(twinplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir} SUFFIX ".js")
target_link_options(twinplay PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_twinplay_report,_twinplay_probe_element,_twinplay_probe_maze,_twinplay_probe_tower
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
  "--pre-js=${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET twinplay APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)
add_custom_target(twinplay_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html ${page_dir}/index.html
  DEPENDS twinplay)
