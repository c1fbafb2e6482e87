# add_layer(NAME SOURCES file... [USES target...])
#
# The static library of the current folder. Its headers are visible only to the targets that name
# it, directly or not, under USES, so an include against the direction of use does not compile.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()

# add_engine_layer(NAME SOURCES file... [USES target...])
#
# A layer that goes into libnavreng whole, whether or not the engine itself calls all of it.
function(add_engine_layer name)
  add_layer(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY NAVRENG_OBJECTS $<TARGET_OBJECTS:${name}>)
endfunction()
