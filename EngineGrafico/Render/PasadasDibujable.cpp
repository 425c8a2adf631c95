// Drawing passes over the graphic objects of a drawable.
#include "EngineGrafico/Render/PasadasDibujable.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Render/CRegistroOclusion.h"

namespace {

// The objects of the drawable in order; `conExcluido` also visits the excluded one.
template <class F> void ParaCadaObjeto(CDibujable* d, bool conExcluido, F f) {
    for (uint32_t i = 0; i < d->GetNumElementos(); ++i) {
        CObjetoGrafico* o = d->GetElemento(i);
        if (!o || (!conExcluido && int32_t(i) == d->m_objetoExcluido)) continue;
        f(o);
    }
}

void CopiaDatosDibujable(const CDibujable* d, CObjetoGrafico* o) {
    o->m_escenario = d->m_escenario;
    o->m_pSector = d->m_pSector;
    for (int k = 0; k < 3; ++k)
        o->m_vectorRender[k] = d->m_vectorRender[k];
    o->SetModoDrawable(d->m_bCacheable);
}

} // namespace

void DrawPasada1(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                 const CVistaDibujo* info, IVistaMosaico* mosaico, int32_t detalle, bool ajeno) {
    d->m_flags &= ~CDibujable::FL_PRIMER_PASE;
    ParaCadaObjeto(d, true, [&](CObjetoGrafico* o) {
        CopiaDatosDibujable(d, o);
        if (o->PrepareDispositivo(s, vista, proyeccion, info, mosaico, detalle, ajeno ? 1 : 0))
            d->m_flags |= CDibujable::FL_PRIMER_PASE;
    });
}

void DrawListaRender(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion) {
    d->m_flags &= ~CDibujable::FL_PRIMER_PASE;
    ParaCadaObjeto(d, true, [&](CObjetoGrafico* o) {
        CopiaDatosDibujable(d, o);
        if (o->PrepareDispositivo2(s, vista, proyeccion)) d->m_flags |= CDibujable::FL_PRIMER_PASE;
    });
}

void DrawPasadaSoftware(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                        const CVistaDibujo* info, CColeccionMascaras* mascaras) {
    ParaCadaObjeto(d, false, [&](CObjetoGrafico* o) {
        CRectPantalla r;
        if (!o->GetRectDibujo(&r, vista)) return;
        CColeccionMascaras* seleccion = mascaras ? mascaras->Seleccion({r.x, r.y, r.ancho, r.alto}) : nullptr;
        o->DrawSoftware(s, vista, proyeccion, info, &r, seleccion);
        if (seleccion) mascaras->LiberaSeleccion(seleccion);
    });
}

void DrawPasadaHardware(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                        const CVistaDibujo* info, CRegistroOclusion* registro) {
    ParaCadaObjeto(d, false, [&](CObjetoGrafico* o) {
        CRectPantalla r;
        if (!o->GetRectDibujo(&r, vista)) return;
        o->DrawHardware(s, vista, proyeccion, info,
                        registro && registro->estado != CRegistroOclusion::SIN_PREPARAR ? registro : nullptr);
    });
}

void DrawPasadaRender(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion) {
    ParaCadaObjeto(d, false, [&](CObjetoGrafico* o) { o->AddRenderList(s, vista, proyeccion); });
}
