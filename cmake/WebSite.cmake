# The web build's release site, build/web/site: the page (app/web), the
# program (crowdrun.js and crowdrun.wasm) and its data (crowdrun.data: the
# content folder and the fonts, under /content), named by content hash and
# precompressed by app/web/make_site.py. Any static web host can serve the
# folder as it is; scripts/serve-web serves it on this machine.
set(program_dir ${CMAKE_BINARY_DIR}/program)
set(site ${CMAKE_BINARY_DIR}/site)
set(page ${CMAKE_SOURCE_DIR}/app/web)
set(pre_js ${CMAKE_SOURCE_DIR}/engine/app/web/Browser.js)
# The functions SDL's sound calls from JavaScript; given as a file because
# CMake mangles a `$` on the command line. (SHELL: keeps CMake from merging
# the repeated --preload-file options into one.)
set(library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The fonts cut to what the game's font bakes (engine/render/Font.cpp: Latin-1
# and its few extra signs): an eighth of their size. No hinting: the glyphs
# are rendered as distance fields, which hinting does not reach.
set(fonts /usr/share/fonts/truetype/dejavu)
set(font_glyphs "U+0020-00FF,U+2013-2014,U+2018-2019,U+201C-201D,U+2022,U+2026,U+20AC,U+2190-2193,U+2605,U+2713-2715,U+FFFD")
set(cut_fonts)
foreach(face DejaVuSans DejaVuSans-Bold)
  set(cut ${CMAKE_BINARY_DIR}/fonts/${face}.ttf)
  add_custom_command(OUTPUT ${cut}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND /usr/bin/python3 -m fontTools.subset ${fonts}/${face}.ttf --unicodes=${font_glyphs} --no-hinting
            --layout-features=kern --legacy-kern --drop-tables+=FFTM --output-file=${cut}
    DEPENDS ${fonts}/${face}.ttf VERBATIM)
  list(APPEND cut_fonts ${cut})
endforeach()
add_custom_target(web_fonts DEPENDS ${cut_fonts})
add_dependencies(crowdrun web_fonts)

target_compile_definitions(rt_render PUBLIC CROWDRUN_FONT_DIR="${CROWDRUN_CONTENT_DIR}/fonts")
set_target_properties(crowdrun PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${program_dir})
set_property(TARGET crowdrun APPEND PROPERTY LINK_DEPENDS ${pre_js} ${cut_fonts})
target_link_options(crowdrun PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}
  "SHELL:--pre-js ${pre_js}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${CROWDRUN_CONTENT_DIR}"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${CROWDRUN_CONTENT_DIR}/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${CROWDRUN_CONTENT_DIR}/fonts/DejaVuSans-Bold.ttf")

file(GLOB page_sources CONFIGURE_DEPENDS ${page}/*)
add_custom_command(OUTPUT ${site}/index.html
  COMMAND /usr/bin/python3 ${page}/make_site.py ${program_dir} ${page} ${site}
  DEPENDS crowdrun $<TARGET_FILE:crowdrun> ${page_sources}
  COMMENT "Making the web site (hashed, compressed files)" VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site}/index.html)
