// The unit's forwarders of the numbered model operations: through its animator to the model type of the
// animator's graphic instance, answering as an inert model type when any step of that path is missing.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Objetos/CBicho.h"

CModelo& CBicho::GetTipoModelo() const {
    // The base model type implements no operation, so one shared instance serves every unit without one.
    static CModelo inerte;
    CInstanciaGrafica* i = m_pAnimador ? m_pAnimador->GetInstancia() : nullptr;
    CModelo* m = i ? i->GetModelo() : nullptr;
    return m ? *m : inerte;
}

void CBicho::SetAngulosVehiculo(int32_t a, int32_t b) {
    GetTipoModelo().SetInclinacion(a, b);
}
void CBicho::SetValorVehiculo5(float valor) {
    GetTipoModelo().SetAlturaCarroceria(valor);
}
void CBicho::ActivaControlArticulaciones(bool on) {
    GetTipoModelo().ActivaControlManual(on);
}
void CBicho::ModeloOp7(bool on, const float* punto) {
    GetTipoModelo().SetMirada(on, punto);
}
void CBicho::ModeloOp8(bool on, int32_t angulo) {
    GetTipoModelo().SetGiroTorso(on, angulo);
}
void CBicho::SetAnguloArticulacion(float angulo) {
    GetTipoModelo().SetAnguloArticulacion(angulo);
}
void CBicho::SetAngulosArticulacion(float a, float b) {
    GetTipoModelo().SetAngulosArticulacion(a, b);
}
void CBicho::SetValorVehiculo37(float valor) {
    GetTipoModelo().SetElevacionCanon(valor);
}
void CBicho::SetValorVehiculo38(float valor) {
    GetTipoModelo().SetGiroTorreta(valor);
}
void CBicho::SetValorVehiculo39(float valor) {
    GetTipoModelo().SetRetrocesoCanon(valor);
}
int32_t CBicho::SetParamModeloVehiculo(float valor) {
    GetTipoModelo().SetAperturaTrampillas(valor);
    return 0;
}
