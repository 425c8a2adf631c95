// What a soldier of a squad on the march tells his squad of the perception he settled on this tick: the
// noises, units and finds that do not come from his own squad. Some kinds are left alone while the
// squad marches: the squad decides for him.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/EstimuloRespuesta.h"

#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

namespace {

bool IsRuidoFuerte(const CPercepcion& p) {
    const int32_t t = p.bloqueC.tipo;
    return CSentidos::IsRuido(p) && (t == 1 || t == 2 || t == 3 || t == 5 || t == 8);
}

// Whom the perception is about, when a comrade can be its subject.
const CBicho* Sujeto(const CPercepcion& p) {
    if (p.tipo >= 16 && p.tipo <= 21) return p.objeto.Get();
    if (p.tipo == 22 || p.tipo == 23 || p.tipo == 25) return p.bloqueC.fuente.Get();
    if (p.tipo == 27 || p.tipo == 29 || p.tipo == 32) return p.estimulo.bicho.Get();
    return nullptr;
}

} // namespace

bool CSentidos::IsMismaEscuadra(const CPercepcion& p) const {
    const CBicho* s = Sujeto(p);
    return s && s->GetTipoObjeto() == TPB_SOLDADO && GetRutinasSoldado().IsMismaEscuadra(m_pBicho, s);
}

CRegistroEstimulo CSentidos::GetEstimuloAviso(const CPercepcion& p) const {
    if (p.tipo == 3 || p.tipo == 5 || p.tipo == 6 || IsHallazgoVisto(p)) return p.estimulo;
    if (p.tipo < 16 || p.tipo > 21) return {};
    CBicho* c = p.estimulo.bicho.Get();
    if (!c) return {};
    CRespuestaBicho r;
    Envia(c, MensajeSentidos::QUE_HACES, &r);
    if (r.codigo < 1 || r.codigo > 6) return {};
    return EstimuloDeRespuesta(r);
}

bool CSentidos::AvisaEscuadra(const CPercepcion& p) {
    CRutinasSoldado& rutinas = GetRutinasSoldado();
    if (!rutinas.IsEscuadraEnMarcha(m_pBicho)) return true;
    const int32_t clase = GetTipoPercepcion(p.tipo).escuadra;
    if (clase == 1) return false;
    if (clase != 2 || IsMismaEscuadra(p)) return true;
    if (IsRuido(p)) {
        rutinas.AvisaPercepcionEscuadra(m_pBicho, IsRuidoFuerte(p) ? 6 : 11, CRegistroEstimulo(), p.pos, p.sector);
    } else if (IsVisto(p)) {
        const CRegistroEstimulo e = GetEstimuloAviso(p);
        const CBicho* b = e.bicho.Get();
        rutinas.AvisaPercepcionEscuadra(m_pBicho, b && b->GetTipoObjeto() == TPB_MANEJABLE ? 4 : 5, e, nullptr,
                                        nullptr);
    } else if (IsHallazgoVisto(p)) {
        rutinas.AvisaPercepcionEscuadra(m_pBicho, 8, p.estimulo, nullptr, nullptr);
    }
    return true;
}
