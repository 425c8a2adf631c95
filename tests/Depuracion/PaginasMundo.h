// The demo mission with its world viewer, drawn one debug page at a time onto a canvas that keeps the
// lines by colour, for the page tests to read back.
#pragma once

#include "../Interfaz/MisionVisor.h"
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <string>
#include <vector>

// Keeps the lines by colour, with their ends, besides what the text canvas keeps.
class CLienzoColores : public CLienzoTexto {
public:
    struct CTrazo {
        int32_t x0, y0, x1, y1;
        uint32_t color;
    };
    void Linea(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) override {
        CLienzoTexto::Linea(x0, y0, x1, y1, color);
        trazos.push_back({x0, y0, x1, y1, color});
    }
    int32_t Lineas(uint32_t color) const {
        int32_t n = 0;
        for (const CTrazo& t : trazos)
            n += t.color == color;
        return n;
    }
    void Elipse(int32_t x, int32_t y, int32_t rx, int32_t ry, uint32_t color) override {
        CLienzoTexto::Elipse(x, y, rx, ry, color);
        elipses.push_back(color);
    }
    // Cylinders and ellipses drawn in that colour.
    int32_t Curvas(uint32_t color) const {
        int32_t n = int32_t(std::count(elipses.begin(), elipses.end(), color));
        for (const CCilindro& k : m_cilindros)
            n += k.color == color;
        return n;
    }
    bool HayTexto(const std::string& texto, uint32_t color) const {
        for (const CLinea& l : GetLineas())
            if (l.texto == texto && l.color == color) return true;
        return false;
    }
    bool HayTextoEn(int32_t x, int32_t y, const std::string& texto) const {
        for (const CLinea& l : GetLineas())
            if (l.x == x && l.y == y && l.texto == texto) return true;
        return false;
    }
    std::vector<CTrazo> trazos;
    std::vector<uint32_t> elipses;
};

class PaginasMundo : public MisionVisor {
protected:
    void SetUp() override {
        GetEstadoPaginasDebug().Reset();
        MisionVisor::SetUp();
        ASSERT_TRUE(Carga());
        mision.Tick(true);
    }
    void TearDown() override {
        MisionVisor::TearDown();
        GetEstadoPaginasDebug().Reset();
    }
    CLienzoColores Dibuja(int32_t pagina) {
        CLienzoColores lienzo;
        CContextoPagina c;
        c.lienzo = &lienzo;
        c.mision = &mision;
        if (pagina < NUM_PAGINAS_VISTA) {
            c.vista = Visor()->GetVista(0);
            c.pagina = pagina;
            c.ancho = c.vista->GetRect().ancho;
            c.alto = c.vista->GetRect().alto;
        } else {
            c.pagina = pagina - PRIMERA_PAGINA_GLOBAL;
            c.ancho = kAncho;
            c.alto = kAlto;
        }
        GetRutinaPagina(pagina)(c);
        return lienzo;
    }
    int32_t Escenario() { return Visor()->GetVista(0)->GetEscenario(); }
    // Where a world point falls on the first view, as the view pages place it.
    bool Proyecta(const float p[3], int32_t s[2]) {
        CContextoPagina c;
        c.mision = &mision;
        c.vista = Visor()->GetVista(0);
        return c.ProyectaEntero(p, s);
    }
    CBicho* Soldado() { return GetMundo()->FindBicho("SOLDADO_1"); }
};
