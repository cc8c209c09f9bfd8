# The web build's site: build/web/site/index.html (app/web), crowdrun.js,
# crowdrun.wasm and crowdrun.data (the content folder and the fonts, under
# /content). Any static web host can serve the folder as it is.
set(site ${CMAKE_BINARY_DIR}/site)
set(fonts /usr/share/fonts/truetype/dejavu)
set(pre_js ${CMAKE_SOURCE_DIR}/engine/app/web/Browser.js)
# The functions SDL's sound calls from JavaScript; given as a file because
# CMake mangles a `$` on the command line. (SHELL: keeps CMake from merging
# the repeated --preload-file options into one.)
set(library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

target_compile_definitions(rt_render PUBLIC CROWDRUN_FONT_DIR="${CROWDRUN_CONTENT_DIR}/fonts")
set_target_properties(crowdrun PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
set_property(TARGET crowdrun APPEND PROPERTY LINK_DEPENDS ${pre_js})
target_link_options(crowdrun PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}
  "SHELL:--pre-js ${pre_js}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${CROWDRUN_CONTENT_DIR}"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${CROWDRUN_CONTENT_DIR}/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${CROWDRUN_CONTENT_DIR}/fonts/DejaVuSans-Bold.ttf")
# Copied again whenever it changes (CMake then configures anew).
configure_file(${CMAKE_SOURCE_DIR}/app/web/index.html ${site}/index.html COPYONLY)
