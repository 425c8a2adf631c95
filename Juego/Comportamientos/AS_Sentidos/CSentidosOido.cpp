// Hearing candidates, the perceptions made of messages and their pending step, and both halves of
// noise sharing through the world's noise-sharing manager.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"

#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/LittleEndian.h"

#include <cfloat>
#include <cstring>

using namespace le;

namespace {

// Behaviour state bit under which Hear passes over noise types 5, 6, 7, 13 and 16.
constexpr uint32_t DISTRACCION = 0x4;

// The perception kinds a soldier with m_bSordo set does not take from noises. Kinds 24, 25 and 44
// are not among them, so he still gets those.
bool Sordera(int32_t tipo) {
    return tipo == 22 || tipo == 23 || tipo == 26 || tipo == 31 || tipo == 36 || tipo == 39;
}

// Copies the noise's data into the perception, so that it can be used later without going back to
// the CRuido.
void Extracto(const CRuido& r, CBloqueC& c) {
    c.id = r.id;
    c.codigo = r.codigo;
    c.tipo = r.tipo;
    c.radio2 = r.radio2;
    c.vida = r.vida;
    std::memcpy(c.pos, r.pos, sizeof c.pos);
    c.sector = r.sector;
    c.fuente.Set(r.fuente);
}

// Null while there is no world; both users below test for it.
CRepartoRuidos* Reparto() {
    CMundo* mundo = GetMundo();
    return mundo ? mundo->GetGruposPercepcion() : nullptr;
}

} // namespace

// Weighs one noise against the best perception so far and overwrites b if it wins. The order of
// the tests matters: the alert can be raised by a noise that then loses, but not by one whose
// reaction is unavailable. When lugar is given, it replaces the noise's own place in the
// perception.
void CSentidos::CandidatoRuido(const CRuido& r, int32_t tipo, CPercepcion& b, float d, CBicho* objeto,
                               const CLugarPercibido* lugar) {
    if (m_bSordo && Sordera(tipo)) return;
    if (!IsReaccionDisponible(tipo)) return;
    if (GetTipoPercepcion(tipo).alerta) m_bAlertado = 1;
    // A noise of kind 24 or 44 made by the ignored unit is dropped here, after its kind has had
    // its chance to alert the soldier.
    if ((tipo == 24 || tipo == 44) && r.fuente && r.fuente == m_ignorado.Get()) return;
    // These kinds also alert him when the perception already held in b is of an alerting kind,
    // even if they do not replace it.
    if ((tipo == 24 || tipo == 25 || tipo == 44) && GetTipoPercepcion(b.tipo).alerta) m_bAlertado = 1;
    if (!Acepta(tipo, b, Empate::DISTANCIA, d, 0, false)) return;
    b.tipo = tipo;
    if (lugar) {
        std::memcpy(b.pos, lugar->pos, sizeof b.pos);
        b.sector = lugar->sector;
    } else {
        std::memcpy(b.pos, r.pos, sizeof b.pos);
        b.sector = r.sector;
    }
    // Kinds 24 and 44 carry the kind and the place alone; the noise's data and the object are not
    // written for them.
    if (tipo == 24 || tipo == 44) return;
    Extracto(r, b.bloqueC);
    b.objeto.Set(objeto);
}

// Turns each noise heard into a candidate kind according to its type and to whether the source is
// friend or enemy. A noise without a source counts as neither, so it can still pass as kind 22 for
// types 1, 5, 7 and 13, but gives nothing for types that need a friend or an enemy.
void CSentidos::Hear(CPercepcion& b) {
    Oido* oido = m_pBicho ? m_pBicho->GetOido() : nullptr;
    if (!oido) return;
    const bool distraido = (m_estadoCompor & DISTRACCION) != 0;
    CServiciosMundo* mundo = GetServiciosMundo();
    const std::vector<CRuido*> ruidos = oido->GetRuidos();
    for (const CRuido* pr : ruidos) {
        const CRuido& r = *pr;
        CBicho* f = r.fuente;
        // The soldier does not react to his own noises.
        if (f == m_pBicho) continue;
        const bool amigo = f && EsAmigo(f), enemigo = f && EsEnemigo(f);
        const float dRuido = GetDistPunto(r.pos, r.sector);
        if (distraido && (r.tipo == 5 || r.tipo == 6 || r.tipo == 7 || r.tipo == 13 || r.tipo == 16))
            continue;
        switch (r.tipo) {
        case 1:
            if (!amigo) {
                // With a known source the distance is measured to where the shooter is; without
                // one, to where the noise was made.
                CandidatoRuido(r, 22, b, f ? GetDistBicho(f) : dRuido, f, nullptr);
                break;
            }
            {
                // A friend's shot points at what the friend shoots at.
                CBicho* objetivo = nullptr;
                // A source that passes for a friend but whose own side is an enemy of the
                // soldier's is itself the target, so it is not asked what it shoots at.
                if (mundo->IsBandoEnemigo(f->GetBando(), m_pBicho->GetBando()))
                    objetivo = f;
                else {
                    CRespuestaBicho resp;
                    Envia(f, MensajeSentidos::QUE_HACES, &resp);
                    // Odd codes carry the target in the unit half of the answer, even codes in the
                    // object half. Code 3 gives estimulo.bicho and code 4 gives estimulo.objeto;
                    // another code leaves no target and the shot is ignored.
                    if (resp.codigo == 1 || resp.codigo == 3 || resp.codigo == 5)
                        objetivo = resp.estimulo.bicho.Get();
                    if (resp.codigo == 2 || resp.codigo == 4 || resp.codigo == 6)
                        objetivo = resp.estimulo.objeto.Get();
                }
                if (!objetivo) break;
                // With m_bTeatrillo on, the shot of a friend flagged 0x8 is left out for a soldier
                // without m_bTeatro. This holds only while b ranks below kind 22; otherwise the
                // shot goes on to the usual comparison.
                if (GetPrioridad(b.tipo) < GetPrioridad(22) && (f->GetFlags(11) & 0x8) && !m_bTeatro &&
                    g_pParametrosGlobales && g_pParametrosGlobales->m_bTeatrillo)
                    break;
                // The distance and the object are the target's, while the place stored is still
                // that of the noise.
                CandidatoRuido(r, 22, b, GetDistBicho(objetivo), objetivo, nullptr);
            }
            break;
        case 4:
            if (enemigo) CandidatoRuido(r, 24, b, dRuido, f, nullptr);
            break;
        case 5:
            CandidatoRuido(r, amigo ? 26 : 22, b, dRuido, f, nullptr);
            break;
        case 6:
            if (enemigo) CandidatoRuido(r, 39, b, dRuido, f, nullptr);
            break;
        case 7:
            if (amigo) {
                CRespuestaBicho resp;
                Envia(f, MensajeSentidos::DONDE_ESTA, &resp);
                // Compared by the place the friend answers with, though the perception keeps the
                // place of the noise.
                CandidatoRuido(r, 36, b, GetDistPunto(resp.punto, resp.sectorPunto), f, nullptr);
            } else {
                CandidatoRuido(r, 22, b, dRuido, f, nullptr);
            }
            break;
        case 8:
            if (!(m_pBicho->GetFlags(12) & 0x8)) CandidatoRuido(r, 23, b, dRuido, f, nullptr);
            break;
        case 12:
            if (amigo) CandidatoRuido(r, 25, b, dRuido, f, nullptr);
            break;
        case 13:
            if (amigo) {
                CRespuestaBicho resp;
                Envia(f, MensajeSentidos::SENAL_RUIDO, &resp);
                CLugarPercibido lugar{{resp.punto[0], resp.punto[1], resp.punto[2]}, resp.sectorPunto};
                // If the friend's answer names a sector, the perception points at that place and
                // holds no object; if not, it holds the friend and the noise's place. The distance
                // compared is the noise's in both cases.
                CandidatoRuido(r, 26, b, dRuido, resp.sectorPunto ? nullptr : f,
                               resp.sectorPunto ? &lugar : nullptr);
            } else {
                CandidatoRuido(r, 22, b, dRuido, f, nullptr);
            }
            break;
        case 14:
            if (enemigo) CandidatoRuido(r, 31, b, dRuido, f, nullptr);
            break;
        case 16:
            if (enemigo) CandidatoRuido(r, 44, b, dRuido, f, nullptr);
            break;
        default:
            break;
        }
    }
}

// Keeps at most MAX_PENDIENTES perceptions. When full, the newcomer must rank strictly above the
// lowest one to get in. The order of arrival is kept, because ProcesaPendientes lets a later entry
// win a tie.
void CSentidos::AddPendiente(const CPercepcion& p) {
    if (int32_t(m_pendientes.size()) >= MAX_PENDIENTES) {
        size_t peor = 0;
        // The <= picks the latest among equally low entries. With priorities 5, 3, 3 in a full
        // list, a new 3 is dropped, while a new 4 removes the last 3 and leaves 5, 3, 4.
        for (size_t i = 1; i < m_pendientes.size(); ++i)
            if (GetPrioridad(m_pendientes[i].tipo) <= GetPrioridad(m_pendientes[peor].tipo)) peor = i;
        if (GetPrioridad(p.tipo) <= GetPrioridad(m_pendientes[peor].tipo)) {
            plat::Traza("Sentidos %s: pendientes llenas, se descarta la percepcion %d",
                        m_pBicho ? m_pBicho->GetNombre() : "", p.tipo);
            return;
        }
        plat::Traza("Sentidos %s: pendientes llenas, se descarta la percepcion %d",
                    m_pBicho ? m_pBicho->GetNombre() : "", m_pendientes[peor].tipo);
        m_pendientes.erase(m_pendientes.begin() + std::ptrdiff_t(peor));
    }
    m_pendientes.push_back(p);
}

// Messages do not touch the current perception: they become entries that wait for
// ProcesaPendientes. The subtype goes with the part that was filled: 1 for a unit stimulus, 3 for
// a place, 4 for two places. The type behind datos depends on the code, so sender and case must
// agree on it.
void CSentidos::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    CPercepcion p;
    const uint32_t estado = m_pBicho->GetFlags(11);
    // Shared by the three notices that carry a single place; without data nothing is queued.
    auto lugar = [&](int32_t tipo) {
        if (!datos) return;
        const auto* l = static_cast<const CLugarPercibido*>(datos);
        p.tipo = tipo;
        p.subtipo = 3;
        std::memcpy(p.pos, l->pos, sizeof p.pos);
        p.sector = l->sector;
        AddPendiente(p);
    };
    switch (codigo) {
    case MensajeSentidos::SENALA_ENEMIGO: {
        auto* c = static_cast<CBicho*>(datos);
        // Taken only if the unit's current side is an enemy of the soldier's current side, it has
        // category 0x2 and it is not the one he ignores.
        if (!c || !GetServiciosMundo()->IsBandoEnemigo(c->GetBandoActual(), m_pBicho->GetBandoActual()) ||
            !(c->GetFlags(1) & 0x2) || c == m_ignorado.Get())
            return;
        p.tipo = 6;
        p.subtipo = 1;
        p.estimulo.SetBicho(c);
        AddPendiente(p);
        return;
    }
    case MensajeSentidos::INTERES: {
        if (!datos) return;
        const auto* d = static_cast<const CDatosInteres*>(datos);
        p.tipo = 34;
        p.subtipo = 1;
        p.estimulo = d->estimulo;
        p.objeto.Set(d->objeto);
        AddPendiente(p);
        return;
    }
    case MensajeSentidos::AVISO_206:
        if (estado & 0x8000) lugar(11);
        return;
    case MensajeSentidos::AVISO_207:
        if (estado & 0x800000) lugar(12);
        return;
    case MensajeSentidos::AVISO_208:
        if (estado & 0x800000) lugar(13);
        return;
    case MensajeSentidos::AVISO_209: {
        if (!(estado & 0x800000) || !datos) return;
        // For this code datos must point to two consecutive places, since both are copied.
        const auto* l = static_cast<const CLugarPercibido*>(datos);
        p.tipo = 14;
        p.subtipo = 4;
        for (int i = 0; i < 2; ++i) {
            std::memcpy(p.bloqueA.pos[i], l[i].pos, sizeof p.bloqueA.pos[i]);
            p.bloqueA.sector[i] = l[i].sector;
        }
        AddPendiente(p);
        return;
    }
    case MensajeSentidos::LLAMADA: {
        auto* c = static_cast<CBicho*>(datos);
        p.tipo = 45;
        p.subtipo = 1;
        p.estimulo.SetBicho(c);
        p.objeto.Set(c);
        AddPendiente(p);
        return;
    }
    case MensajeSentidos::LLAMADA_VALOR: {
        if (!datos) return;
        const auto* d = static_cast<const CDatosLlamada*>(datos);
        p.tipo = 46;
        p.subtipo = 1;
        p.estimulo.SetBicho(d->bicho);
        p.objeto.Set(d->bicho);
        p.valorMensaje = d->valor;
        p.flagMensaje = d->flag;
        AddPendiente(p);
        return;
    }
    default:
        return;
    }
}

// Queues a unit as seen without going through the sight sense. It must be a soldier or have
// category 0x2 or 0x100.
void CSentidos::AddPercepcionVista(const CRegistroEstimulo& estimulo) {
    CBicho* c = estimulo.bicho.Get();
    if (!c || !m_pBicho) return;
    if (c->GetTipoObjeto() != TPB_SOLDADO && !(c->GetFlags(1) & (0x2 | 0x100))) return;
    CPercepcion p;
    const CSector* sc = c->GetSector();
    const CSector* ss = m_pBicho->GetSector();
    // A missing sector on either side is treated like a different scenario, which also keeps the
    // comparison from reading a null sector.
    if (!sc || !ss || sc->escenario != ss->escenario) {
        // Seen from another scenario: what shows there is the unit's second body.
        p.tipo = 5;
        p.subtipo = 2;
        p.estimulo.objeto.Set(c);
        std::memcpy(p.estimulo.posObjeto, c->GetPosicion(), sizeof p.estimulo.posObjeto);
        p.estimulo.sectorObjeto = c->GetSector();
    } else {
        p.tipo = 3;
        p.subtipo = 1;
        p.estimulo.SetBicho(c);
    }
    AddPendiente(p);
}

// Lets the waiting perceptions compete with b in order of arrival, then empties the queue, so one
// that loses does not get another tick. An equal priority is enough to win, but an entry of the
// same kind as b does not replace it.
void CSentidos::ProcesaPendientes(CPercepcion& b) {
    for (const CPercepcion& p : m_pendientes) {
        if (IsReaccionDisponible(p.tipo) && p.tipo != b.tipo && !p.provisional &&
            GetPrioridad(p.tipo) >= GetPrioridad(b.tipo)) {
            // The sender of a kind 34 perception is told when it is dropped. That covers one
            // already in b that gets replaced, and below, one that does not win.
            if (b.tipo == 34) Envia(b.objeto.Get(), MensajeSentidos::DESCARTADO, nullptr);
            b = p;
        } else if (p.tipo == 34) {
            Envia(p.objeto.Get(), MensajeSentidos::DESCARTADO, nullptr);
        }
    }
    m_pendientes.clear();
}

// Hands a noise perception to the sharing manager and keeps the handle, for RecogeAvisosRuido to
// ask about later. Returns false with p untouched if the kind is not 22 or 31 or it was already
// shared. Past that test p is cleared whatever the result, so the caller must not go on using it.
bool CSentidos::CompartirRuido(CPercepcion& p) {
    if ((p.tipo != 22 && p.tipo != 31) || p.compartida) return false;
    CRepartoRuidos* reparto = Reparto();
    CClavePercepcion clave;
    clave.tipo = p.tipo == 22 ? 1 : 2;
    std::memcpy(clave.pos, p.pos, sizeof clave.pos);
    clave.sector = p.sector;
    clave.tick = GetServiciosMundo()->GetTick();
    // For kind 22 this is the perception's object, which for a friend's shot is the target and not
    // the shooter. For kind 31 it is the noise's source.
    clave.bicho = clave.tipo == 1 ? p.objeto.Get() : p.bloqueC.fuente.Get();
    clave.palabra = p.bloqueC.id;
    // The detail is packed little-endian: id at 0, code at 4, type at 8, radius at 12, life at 16
    // and the position at 20, 24 and 28. RecogeAvisosRuido unpacks it by the same offsets, so both
    // must change together.
    Store32(clave.detalle, uint32_t(p.bloqueC.id));
    Store32(clave.detalle + 4, p.bloqueC.codigo);
    Store32(clave.detalle + 8, uint32_t(p.bloqueC.tipo));
    StoreF32(clave.detalle + 12, p.bloqueC.radio2);
    Store32(clave.detalle + 16, uint32_t(p.bloqueC.vida));
    for (int i = 0; i < 3; ++i)
        StoreF32(clave.detalle + 20 + 4 * i, p.bloqueC.pos[i]);
    int32_t grupo = -1, hueco = -1;
    const bool hecho = reparto && reparto->AddMiembro(m_pBicho, m_bSuscriptor, clave, clave.tipo == 1 ? 3 : 1,
                                                      &grupo, &hueco);
    if (hecho) m_handles.push_back({grupo, hueco});
    p.Clear();
    return hecho;
}

// Asks once about each handle and gives it up, chosen or not. If several were chosen, the last one
// is what remains. The result replaces b without comparing priorities.
void CSentidos::RecogeAvisosRuido(CPercepcion& b) {
    CRepartoRuidos* reparto = Reparto();
    bool hecha = false;
    CPercepcion p;
    while (!m_handles.empty()) {
        const CHandle h = m_handles.front();
        m_handles.erase(m_handles.begin());
        CClavePercepcion clave;
        const int32_t estado = reparto ? reparto->GetEstado(h.grupo, h.hueco, &clave) : 0;
        if (estado == CGruposPercepcion::ELEGIDO) {
            p.Clear();
            p.tipo = clave.tipo == 1 ? 22 : 31;
            p.subtipo = 5;
            std::memcpy(p.pos, clave.pos, sizeof p.pos);
            p.sector = clave.sector;
            p.objeto.Set(clave.bicho);
            p.bloqueC.id = LoadI32(clave.detalle);
            p.bloqueC.codigo = Load32(clave.detalle + 4);
            p.bloqueC.tipo = LoadI32(clave.detalle + 8);
            p.bloqueC.radio2 = LoadF32(clave.detalle + 12);
            p.bloqueC.vida = LoadI32(clave.detalle + 16);
            for (int i = 0; i < 3; ++i)
                p.bloqueC.pos[i] = LoadF32(clave.detalle + 20 + 4 * i);
            // The detail holds neither sector nor source, so both are rebuilt from the key. For
            // kind 22 the source therefore becomes the object that was shared.
            p.bloqueC.sector = clave.sector;
            p.bloqueC.fuente.Set(clave.bicho);
            // Marks it so that CompartirRuido refuses it, which stops the same noise from going
            // round the group again.
            p.compartida = 1;
            hecha = true;
        }
        // The place in the group is released in every state, since the handle has already left the
        // list.
        if (reparto) reparto->RemoveMiembro(h.grupo, h.hueco);
    }
    if (hecha) b = p;
}
