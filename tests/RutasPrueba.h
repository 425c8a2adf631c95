#pragma once
// Where a test program finds the source tree, the fixtures, the built tools and the demo install folder.
// The paths live in one small generated file per program rather than on every compile line, so a test
// object compiles to the same bytes in any checkout and the compiler cache can share it between them.
namespace zelmar_prueba {
const char* DirFuentes();
const char* DirFixtures();
const char* DirHerramientas();
const char* DirDemo();
}  // namespace zelmar_prueba

#define ZELMAR_SOURCE_DIR (::zelmar_prueba::DirFuentes())
#define ZELMAR_FIXTURES (::zelmar_prueba::DirFixtures())
#define ZELMAR_TOOLS_DIR (::zelmar_prueba::DirHerramientas())
#define ZELMAR_DEMO_DIR (::zelmar_prueba::DirDemo())
