#pragma once
// Where the fuzz targets find the demo install folder. The path lives in one small generated file per
// build rather than on every compile line, so a target compiles to the same bytes in any checkout and
// the compiler cache can share it between them. (tests/fuzz/gcc/ejecuta defines the macro itself.)
const char* DirDemoFuzz();

#define ZELMAR_DEMO_DIR (DirDemoFuzz())
