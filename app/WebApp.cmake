# The browser build's entry point: pottery.js + pottery.wasm, the game
# module, with no vector code; its pixel loops come from a kernel module
# of their own, pottery-kernels.wasm (WebAssembly SIMD) or
# pottery-kernels-nosimd.wasm (scalar), which the page links to it. Then the
# site folder with the page, the service worker, the manifest and the
# packed assets.
set(POTTERY_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/assets" CACHE PATH
    "The generated assets of a native build (the web build packs them, it does not make them)")
set(POTTERY_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the servable page is written")

set(POTTERY_WEB_EXPORTS
  _main _malloc _free
  _pottery_web_start _pottery_web_run_script _pottery_web_resize _pottery_web_background
  _pottery_web_pointer _pottery_web_back _pottery_web_bench_frame _pottery_host_photo_result
  _pottery_web_scene _pottery_web_scene_taking_input _pottery_web_node_box _pottery_web_host_call
  _pottery_web_next_scenes _pottery_web_decoded_room _pottery_web_decoded _pottery_web_encoded_room
  _pottery_web_encoded_pixels_room _pottery_web_encoded _pottery_web_decoder_failed _pottery_web_first_use_decodes _pottery_web_decode_here
  _pottery_web_pack_arrived _pottery_kernel_stack_top)
list(JOIN POTTERY_WEB_EXPORTS "," POTTERY_WEB_EXPORTS_LIST)
set(POTTERY_WEB_LINK
  -sMODULARIZE=1 -sEXPORT_NAME=createPottery -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # the page hands the game's memory to the kernel module first
  -sIMPORTED_MEMORY=1
  -sDYNAMIC_EXECUTION=0 -sFILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=${POTTERY_WEB_EXPORTS_LIST}
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency,ccall
  # A profiled script yields between frames (the runner's sleep); only the
  # functions that call it directly are instrumented.
  -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 "-sASYNCIFY_REMOVE=['fsync']")
# SHELL: keeps CMake from folding the repeated option into one.
foreach(js ${STAGE_WEB_PRE_JS})
  list(APPEND POTTERY_WEB_LINK "SHELL:--pre-js ${js}")
endforeach()
foreach(lib ${STAGE_WEB_JS_LIBRARIES})
  list(APPEND POTTERY_WEB_LINK "SHELL:--js-library ${lib}")
endforeach()

# the entry points, as objects
add_library(pottery_web_main OBJECT WebMain.cpp HeadlessMain.cpp HeadlessGame.cpp GameWiring.cpp)
target_link_libraries(pottery_web_main PRIVATE pottery_script pottery_game stage_web stage_headless)
set(POTTERY_WEB_SOURCES $<TARGET_OBJECTS:pottery_web_main>)
# The kernel imports come first, so the engine library's own pixel loops are
# never pulled in.
add_executable(pottery-web ${POTTERY_WEB_SOURCES})
set_target_properties(pottery-web PROPERTIES OUTPUT_NAME pottery SUFFIX ".js")
target_link_libraries(pottery-web PRIVATE stage_kernel_imports pottery_script pottery_game stage_web stage_headless)
target_link_options(pottery-web PRIVATE ${POTTERY_WEB_LINK})
set_property(TARGET pottery-web PROPERTY LINK_DEPENDS ${STAGE_WEB_JS_LIBRARIES} ${STAGE_WEB_PRE_JS})

# The image worker's module: the engine's PNG and WebP decoders and PNG
# encoder alone, run by the page in a Web Worker (platform/web/lib/decode.js),
# linked like the game to the kernel module its browser can run.
set(POTTERY_DECODE_LINK -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sIMPORTED_MEMORY=1 -sDYNAMIC_EXECUTION=0
    -sFILESYSTEM=0 -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_pottery_decode_png,_pottery_encode_png,_pottery_kernel_stack_top
    "SHELL:--js-library ${STAGE_WEB_KERNELS_JS}")
foreach(js ${STAGE_WEB_DECODE_PRE_JS})
  list(APPEND POTTERY_DECODE_LINK "SHELL:--pre-js ${js}")
endforeach()
add_executable(pottery-decode ${STAGE_WEB_DECODE_SOURCE})
set_target_properties(pottery-decode PROPERTIES SUFFIX ".js")
target_link_libraries(pottery-decode PRIVATE stage_kernel_imports stage)
target_link_options(pottery-decode PRIVATE ${POTTERY_DECODE_LINK})
set_property(TARGET pottery-decode PROPERTY LINK_DEPENDS ${STAGE_WEB_DECODE_PRE_JS} ${STAGE_WEB_KERNELS_JS})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(web-site ALL
  COMMAND Python3::Interpreter ${STAGE_WEB_PAGE_DIR}/../make_site.py
          --page ${STAGE_WEB_PAGE_DIR} --assets ${POTTERY_WEB_ASSETS} --out ${POTTERY_WEB_SITE}
          --module $<TARGET_FILE:pottery-web> --module $<TARGET_FILE:pottery-kernels>
          --module $<TARGET_FILE:pottery-kernels-nosimd>
          --module $<TARGET_FILE:pottery-decode>
          --png-cache ${CMAKE_BINARY_DIR}/png-cache
  DEPENDS pottery-web pottery-kernels pottery-kernels-nosimd pottery-decode
  COMMENT "Writing the web site"
  VERBATIM)

# The renderer benchmark's scene in the browser (./pottery bench --web):
# not part of the site, written to bench/ beside it.
set(POTTERY_WEB_BENCH_DIR "${CMAKE_BINARY_DIR}/bench")
set(POTTERY_WEB_BENCH_LINK -sMODULARIZE=1 -sEXPORT_NAME=createRenderBench -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0 -sEXPORTED_FUNCTIONS=_main,_bench_scene_ms)
foreach(variant render-bench render-bench-nosimd)
  add_executable(${variant} EXCLUDE_FROM_ALL ${STAGE_WEB_PAGE_DIR}/../bench/RenderBenchWeb.cpp)
  target_include_directories(${variant} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  set_target_properties(${variant} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${POTTERY_WEB_BENCH_DIR})
  target_link_options(${variant} PRIVATE ${POTTERY_WEB_BENCH_LINK})
endforeach()
target_link_libraries(render-bench PRIVATE stage stage_headless)
target_link_libraries(render-bench-nosimd PRIVATE stage_pixelops_scalar stage stage_headless)
add_custom_target(web-bench
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${STAGE_WEB_PAGE_DIR}/../bench/bench.html
          ${STAGE_WEB_PAGE_DIR}/../bench/bench.js ${POTTERY_WEB_BENCH_DIR}
  DEPENDS render-bench render-bench-nosimd)
