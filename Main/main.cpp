// Program entry: hands the command line to the game's own entry, joined as the system gives it.
#include "Main/Principal.h"
#include "Plataforma/Proceso.h"

#include <string>

int main(int argc, char** argv) {
    plat::SetArgumentos(argc, argv);
    std::string linea = plat::GetArgumentosLinea();
    return WinMain(nullptr, nullptr, linea.data(), 1);
}
