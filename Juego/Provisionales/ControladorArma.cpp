// Stand-in of the weapon-use controllers: every shot is a trace line and harms nothing.
#include "Juego/Contratos/ControladorArma.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <new>

namespace {

// Each way of firing ends in one private trace method, which gets a phrase for the kind of shot,
// the target if there is one and the position. Sectors and scenario numbers are dropped, so a shot
// into another scenario differs at most in its wording. The shooter is kept as a plain pointer and
// asked for his name at every shot, so he must outlive the controller.
class CControladorArmaProvisional : public CControladorArma {
public:
    CControladorArmaProvisional(int32_t tipo, CBicho* tirador) : m_tipo(tipo), m_pTirador(tirador) {}
    void Dispara() override { Traza("recto", nullptr, nullptr); }
    void DisparaAPunto(const float* pos, CSector*) override { Traza("a un punto", nullptr, pos); }
    void DisparaAPuntoOtroEscenario(const float* pos, CSector*, int32_t) override {
        Traza("a un punto de otro escenario", nullptr, pos);
    }
    void DisparaAPuntoB(const float* pos, CSector*) override { Traza("a un punto", nullptr, pos); }
    void DisparaAPuntoBOtroEscenario(const float* pos, CSector*, int32_t) override {
        Traza("a un punto de otro escenario", nullptr, pos);
    }
    void DisparaABicho(CBicho* b, const float* pos, CSector*) override { Traza("a", b, pos); }
    void DisparaABichoOtroEscenario(CBicho* b, const float* pos, CSector*) override { Traza("a", b, pos); }
    void DisparaAObjeto(CBicho* o, const float* pos, CSector*) override { Traza("al objeto", o, pos); }
    void DisparaAObjetoOtroEscenario(CBicho* o, const float* pos, CSector*) override {
        Traza("al objeto", o, pos);
    }
    void DisparaAPosicion(const float* pos, CSector*) override { Traza("a la posicion", nullptr, pos); }
    void DisparaDesdeVentana(const float* pos, CSector*) override {
        Traza("desde una ventana", nullptr, pos);
    }

private:
    // A missing shooter or target prints as an empty name and a missing position as 0 0 0, which
    // is how Dispara can pass nulls. The call inside needs its plat:: prefix, since this method
    // hides the free function of the same name.
    void Traza(const char* que, const CBicho* b, const float* pos) const {
        plat::Traza("Disparo %s: arma %d %s %s (%.0f %.0f %.0f), provisional sin efecto",
                    m_pTirador ? m_pTirador->GetNombre() : "", int(m_tipo), que, b ? b->GetNombre() : "",
                    pos ? double(pos[0]) : 0.0, pos ? double(pos[1]) : 0.0, pos ? double(pos[2]) : 0.0);
    }
    int32_t m_tipo;
    CBicho* m_pTirador;
};

} // namespace

// Weapon kinds 1 to 8 get a controller, which the caller then owns; other kinds, like a failed
// allocation, give null.
CControladorArma* CreateControladorArma(int32_t tipoArma, CBicho* tirador) {
    if (tipoArma < 1 || tipoArma > 8) return nullptr;
    return new (std::nothrow) CControladorArmaProvisional(tipoArma, tirador);
}
