# Helpers shared by the project's CMake files.

# Every .cpp below a folder; new files are picked up on the next build.
function(zelmar_glob out dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
