# The web build (the `web` preset, run by scripts/build-web): emscripten
# brings libc, libc++, OpenGL ES 3.0 over WebGL 2 and the browser's file
# systems; SDL2, SDL2_mixer, Bullet and SQLite are Debian's sources built by
# scripts/build-web into CROWDRUN_WEB_PREFIX, where Debian's header-only
# libraries are linked in too. The targets carry the names the native build
# finds, so the modules are the same on both.
set(CROWDRUN_WEB_PREFIX "$ENV{HOME}/.cache/crowdrun-web/prefix" CACHE PATH
  "the libraries scripts/build-web built for the web")
set(prefix ${CROWDRUN_WEB_PREFIX})
if(NOT EXISTS ${prefix}/lib/libSDL2.a)
  message(FATAL_ERROR "No web libraries in ${prefix}: build with scripts/build-web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})

# The game reports faults by exception and catches them in a few guarded steps
# (a broken save moved aside, a bad option refused); emscripten leaves them off
# unless asked at compile and at link. WebAssembly's own exceptions cost
# nothing until one is thrown, where emscripten's emulation sends every call
# that may throw through a JavaScript trampoline (and so most calls of a
# frame).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its clang 14 serves coroutines from libc++'s experimental header (see
# engine/core/Portability.h) and warns at every co_await that it will stop.
add_compile_options(-Wno-deprecated-experimental-coroutine)

find_package(SDL2 REQUIRED CONFIG PATHS ${prefix}/lib/cmake/SDL2 NO_DEFAULT_PATH)
find_package(SDL2_mixer REQUIRED CONFIG PATHS ${prefix}/lib/cmake/SDL2_mixer NO_DEFAULT_PATH)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${prefix}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${prefix}/lib/libBulletDynamics.a
  ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)

# WebGL 2 is OpenGL ES 3.0: the GL calls go straight to emscripten's GLES3
# headers, with libepoxy's few queries answered in engine/render/web.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY INTERFACE ${CMAKE_SOURCE_DIR}/engine/render/web/include)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

foreach(target nlohmann_json::nlohmann_json CLI11::CLI11 glm::glm spdlog::spdlog)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE ${prefix}/include)
endforeach()
# Debian's spdlog is built on the separate fmt; both are used header-only here.
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

set(STB_INCLUDE_DIR ${prefix}/include/stb)
# Content and fonts are packed into the build's data file under /content.
set(CROWDRUN_CONTENT_DIR /content)
