# The web build is compiled for speed (the web preset's -O3): the crowd frame
# runs through most of the engine and the game for every member, every frame,
# and -Os left it four times slower than the desktop's, even with the crowd's
# own modules at -O3. What runs once, at a start, a level load or a tap
# (saving, sound, the platform's services, reading data and levels, building
# prefabs and screens), is compiled for size instead, to keep the page small
# on a phone's network.
set(CROWDRUN_WEB_SIZE -Os)
foreach(target rt_save rt_audio rt_platform)
  target_compile_options(${target} PRIVATE ${CROWDRUN_WEB_SIZE})
endforeach()
file(GLOB_RECURSE once_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/data/*.cpp
  ${CMAKE_SOURCE_DIR}/game/levels/*.cpp ${CMAKE_SOURCE_DIR}/game/prefabs/*.cpp
  ${CMAKE_SOURCE_DIR}/game/recipes/*.cpp ${CMAKE_SOURCE_DIR}/game/scenes/*.cpp
  ${CMAKE_SOURCE_DIR}/game/services/*.cpp)
set_property(SOURCE ${once_sources} TARGET_DIRECTORY crowdrun_game APPEND PROPERTY COMPILE_OPTIONS
  ${CROWDRUN_WEB_SIZE})
