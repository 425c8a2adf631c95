// The item tools that hand an inventory object to the world: the bottle and the dog food (each plain
// and drugged) and the tobacco, thrown to a point the unit may throw to; the trap and the decoy, put
// down on dry ground inside the map; and the limpet mine, fixed to an empty receptacle while the unit
// carries one. A click the tool does not take sends nothing.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

#include <functional>

class CSector;

// A throw to a point: the kind the unit must hold, its verb, its two cursors and whether the landing
// sector must be dry ground (the dog food) rather than just not water (the bottle).
class CAccionInterfazLanzaObjeto : public CAccionInterfaz {
public:
    struct CParametros {
        int32_t tipoObjeto;
        int32_t verbo;
        int32_t cursorSi, cursorNo;
        bool soloSeco;
    };
    explicit CAccionInterfazLanzaObjeto(const CParametros& p) : m_p(p) {}
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
    const CParametros& GetParametros() const { return m_p; }
    // The throw test: a walkable sector under the cursor, an unflagged object of the kind, and a point
    // the unit reaches from where it stands (from its window while at one).
    static bool IsLanzable(const CSeleccionMundo* pick, CBicho* bicho, int32_t tipoObjeto);

private:
    CParametros m_p;
};

class CAccionInterfazBotella : public CAccionInterfazLanzaObjeto {
public:
    static constexpr int32_t CURSOR_SI = 45, CURSOR_NO = 44;
    CAccionInterfazBotella();
};
class CAccionInterfazBotellaNarcotizada : public CAccionInterfazLanzaObjeto {
public:
    static constexpr int32_t CURSOR_SI = 47, CURSOR_NO = 46;
    CAccionInterfazBotellaNarcotizada();
};
class CAccionInterfazComidaPerro : public CAccionInterfazLanzaObjeto {
public:
    static constexpr int32_t CURSOR_SI = 126, CURSOR_NO = 127;
    CAccionInterfazComidaPerro();
};
class CAccionInterfazComidaPerroNarcotizada : public CAccionInterfazLanzaObjeto {
public:
    static constexpr int32_t CURSOR_SI = 128, CURSOR_NO = 129;
    CAccionInterfazComidaPerroNarcotizada();
};

// The tobacco is thrown where the bottle is; its tool ends with any release of button 2.
class CAccionInterfazTabaco : public CAccionInterfazLanzaObjeto {
public:
    static constexpr int32_t CURSOR_SI = 134, CURSOR_NO = 135;
    CAccionInterfazTabaco();
    bool IsFinConBoton2(CBicho* /*bicho*/) override { return true; }
};

// An object put down where the unit walks to: its verb and its two cursors.
class CAccionInterfazPonEnSuelo : public CAccionInterfaz {
public:
    CAccionInterfazPonEnSuelo(int32_t verbo, int32_t cursorSi, int32_t cursorNo)
        : m_verbo(verbo), m_cursorSi(cursorSi), m_cursorNo(cursorNo) {}
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
    // The placing rule: a dry sector (neither water nor submerged) that is not outside the map.
    static bool IsSectorColocable(const CSector* sector);

private:
    int32_t m_verbo, m_cursorSi, m_cursorNo;
};

class CAccionInterfazCepo : public CAccionInterfazPonEnSuelo {
public:
    static constexpr int32_t CURSOR_SI = 144, CURSOR_NO = 145;
    CAccionInterfazCepo();
};

class CAccionInterfazSenuelo : public CAccionInterfazPonEnSuelo {
public:
    static constexpr int32_t CURSOR_SI = 155, CURSOR_NO = 156;
    CAccionInterfazSenuelo();
};

class CAccionInterfazBombaLapa : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 181, CURSOR_NO = 182;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
};

// The mine detector: a click on an entity under the cursor disarms it, elsewhere the unit walks there
// sweeping for mines; a double click sends nothing.
class CAccionInterfazDetector : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 107, CURSOR_NO = 55;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
};

// The release of button 2 as most item tools give it: a stop while an order runs, else nothing.
void SendSoltarEstandar(CBicho* bicho);
// The click pattern of the item tools: a release gives the stop above; a press or a double click (run)
// has `rellena` write the order for the pick (leaving the verb 0 for none); every other event nothing.
void SendClicItem(const CEntradaInterfaz& entrada, CBicho* bicho,
                  const std::function<void(const CSeleccionMundo& pick, COrdenBicho* orden)>& rellena);
