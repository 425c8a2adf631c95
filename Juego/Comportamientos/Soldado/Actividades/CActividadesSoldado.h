// What the enemy soldier does beyond his machine: his binding to the creature (uniform, weapons, home,
// voice), raising the alarm and calling a grenadier, and the activities that investigate a stimulus,
// shout, shrug and check a point. It lives inside the soldier and works on his components and words.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/Soldado/Actividades/EstadoCombate.h"
#include "Juego/Comportamientos/Soldado/Actividades/MarcaMira.h"
#include "Juego/Comportamientos/Soldado/Actividades/DatosOcio.h"
#include "Juego/Comportamientos/Soldado/Actividades/TablaTrajes.h"

#include <cstdint>
#include <functional>

class CBicho;
class CNodoEtiqueta;
class CSector;
struct CDatosImpacto;
class CFlujoGrabacion;
class ComporAlemanScript;

class CActividadesSoldado {
public:
    // Bits of the soldier's flag word set here.
    static constexpr uint32_t FL_SIN_ARMA = 1u << 27;
    // Activities built here.
    static constexpr int32_t ACT_INVESTIGAR = 1;
    static constexpr int32_t ACT_MIRAR_DISTRAIDO = 3;
    static constexpr int32_t ACT_MIRAR_MUERTO = 5;
    static constexpr int32_t ACT_VIGILAR = 13;
    static constexpr int32_t ACT_DEFENDER_PUESTO = 12;
    static constexpr int32_t ACT_DESCUBRIR_CADAVER = 6;
    static constexpr int32_t ACT_MIRAR_PUNTO = 17;
    static constexpr int32_t ACT_COMPROBAR_PUNTO = 22;
    static constexpr int32_t ACT_GRITAR = 38;
    static constexpr int32_t ACT_GRITAR_QUIETO = 39;
    static constexpr int32_t ACT_ENCOGERSE = 40;
    static constexpr int32_t ACT_VENENO = 34;
    static constexpr int32_t ACT_IR_A_MARCADOR = 42;

    explicit CActividadesSoldado(ComporAlemanScript* soldado) : m_s(*soldado) {}
    ~CActividadesSoldado() { SueltaAtenciones(); }
    void Clear();

    // Binding: uniform record, weapons, voice, home, generator-drawn routine timer, gun kinds. Gives the
    // firing component its weapon.
    void Bind(CBicho* bicho);
    const CRegistroTraje& GetTraje() const { return m_traje; }
    bool HasTraje() const { return m_bTraje != 0; }
    int32_t GetVoz() const { return m_voz; }
    const int32_t* GetVozPtr() const { return &m_voz; }
    int32_t GetArmaPrincipal() const { return m_armaPrincipal; }
    int32_t GetArmaPistola() const { return m_armaPistola; }
    const float* GetPosCasa() const { return m_casa; }
    CSector* GetSectorCasa() const { return m_pSectorCasa; }
    uint32_t GetAnguloCasa() const { return m_anguloCasa; }
    // The world lists a hidden soldier left and goes back to.
    uint32_t GetListasAusencia() const { return m_listasAusencia; }
    void SetListasAusencia(uint32_t listas) { m_listasAusencia = listas; }
    // Plays a speech line at the creature's place when his voice speaks them.
    void Habla(uint32_t codigo, float volumen) const;

    // Raising the alarm: false when an alarm zone already covers the place (or there is no zone
    // manager); a new zone of 800 units and the "ALAR" noise otherwise.
    bool DaAlarma(bool soloConAlarmas);
    // The nearest grenadier to a place, neither dead nor inactive, other than `excluido`.
    CBicho* FindGranaderoCercano(const float* pos, CSector* sector, const CBicho* excluido = nullptr) const;

    // The attack decision: cover, sniper, lookout, defending the post or investigating.
    int32_t ReaccionEstimulo(const CRegistroEstimulo& estimulo, bool sinCobertura);
    // Nervous: the calm countdown starts over and his senses are on edge; a fresh investigation then
    // raises the alarm.
    void Enerva();
    // Investigating a stimulus (activity 1).
    int32_t StartInvestigar(const CRegistroEstimulo& estimulo);
    // Activity 12: firing at the enemy from the post (its stimulus, counter and weapon wait are the
    // investigation's: the two never run together).
    int32_t StartDefenderPuesto(const CRegistroEstimulo& enemigo);
    void UpdateDefenderPuesto();
    void ExitDefenderPuesto();
    void UpdateInvestigar();
    void LeaveSubEstadoInvestigar(int32_t siguiente);
    void ExitInvestigar();
    const CRegistroEstimulo& GetEstimulo() const { return m_estimulo; }
    int32_t GetEdadEstimulo() const { return m_edad; }

    // Checking a point: running there until it is in sight (22), or looking at it from where he stands (17).
    // True when the activity is one of these and was started.
    bool StartComprobarPunto(const float* pos, CSector* sector);
    void UpdateComprobarPunto();
    bool StartMirarPuntoFijo(const float* pos, CSector* sector);
    void UpdateMirarPuntoFijo();
    void ExitComprobarPunto();
    void ReanudaComprobarPunto() { StartComprobarPunto(m_punto, m_pSectorPunto); }
    void ReanudaGritarAlarma() { StartGritarAlarma(m_punto, m_pSectorPunto); }

    // The distracted look (3): following the unit that talks to him, looking or walking where it points
    // (the requests of messages 90 and 89), until no news has come for "TICKS_MIRANDO_DISTRAIDO" ticks.
    static constexpr int32_t PETICION_NINGUNA = 0, PETICION_MIRAR = 1, PETICION_IR = 2;
    int32_t StartMirarDistraido(CBicho* unidad);
    void UpdateMirarDistraido();
    // Messages 84, 89 and 90: news this tick; a look or walk request only counts in activity 3.
    void PideDistraido(int32_t peticion, const float* pos, CSector* sector);
    int32_t GetPasoDistraido() const { return m_pasoDistraido; }

    // Bodies: looking at one quietly (5), discovering one, examining it and raising the alarm (6).
    int32_t StartMirarMuerto(const CRegistroEstimulo& estimulo);
    void UpdateMirarMuerto();
    void ExitMirarMuerto();
    int32_t StartDescubrirCadaver(const CRegistroEstimulo& estimulo);
    void UpdateDescubrirCadaver();
    void ExitDescubrirCadaver();
    // Soldiers now examining the body, and the living soldier in charge of it (null when none).
    static int32_t GetExaminadores(const CBicho* cuerpo);
    static CBicho* GetDescubridor(const CBicho* cuerpo);
    CBicho* GetCadaver() const { return m_cadaver.bicho.Get(); }
    // The look at a body counts from its time (or the 25 ticks of the look past it) down to -1, where it
    // rests while the look's animation ends: 1 with the reason for a saved count outside that.
    static int32_t CompruebaCuentaCadaver(int32_t cuenta);
    bool IsDescubridor() const { return m_bDescubridor != 0; }

    // Shouting the alarm toward a point (38), shouting on the spot at an enemy (39) and shrugging (40).
    int32_t StartGritarAlarma(const float* pos, CSector* sector);
    void UpdateGritarAlarma();
    void ExitGritarAlarma();
    int32_t StartGritarQuieto(const CRegistroEstimulo& estimulo);
    void UpdateGritarQuieto();
    int32_t StartEncogerHombros();
    void UpdateEncogerHombros();

    // Passive modes: knocked out (10), tied (12). A second knock-out while down only renews the time.
    void StartAtontado(int32_t extra);
    // The extra time down after a push ("TIEMPO_EMPUJADO", 100 ticks when missing).
    static int32_t TiempoEmpujado();
    void UpdateAtontado();
    // Message 146: wakes a knocked-out soldier, asks a tied one to be released.
    void Despierta();
    void StartAtado(int32_t mordaza);
    void PasoAtado(int32_t paso);
    void UpdateAtado();
    int32_t GetPasoAtontado() const { return m_pasoAtontado; }
    int32_t GetCuentaAtontado() const { return m_cuentaAtontado; }
    int32_t GetPasoAtado() const { return m_pasoAtado; }

    // Poison (message 214): a restrained soldier only counts the dose (the third kills him); any other
    // starts activity 34: staggering (111), collapsing (112), dying (113), recovering (114).
    void RecibeDosis(CBicho* inyector);
    int32_t StartVeneno();
    void SetEstadoVeneno(int32_t sub, bool dejar);
    void UpdateVeneno();
    int32_t GetDosisVeneno() const { return m_dosisVeneno; }
    int32_t GetCuentaAtado() const { return m_cuentaAtado; }

    // Hits: the reaction while a hit plays out (soldier flags bit 31), then dying or turning on the
    // shooter. Dying is mode 4; a soldier told to come back ("RESUCITASDK") and holding a seat fades
    // for 75 ticks and revives at his revival point.
    void ReaccionImpacto(const CDatosImpacto& impacto);
    void UpdateImpacto();
    void StartMuerte();
    // True while the revival countdown runs (the tick then does nothing else).
    bool TickRevivir();
    void Revive();
    int32_t GetCuentaRevivir() const { return m_cuentaRevivir; }
    const CRegistroEstimulo& GetTirador() const { return m_tirador; }
    // The short modes: stripped and running away (13), running to a point (15), changing to the pistol
    // (16), the pause (18) and staggering drunk (19).
    void StartHuidaDesnudo();
    void StartCorrerA(const float* pos);
    void StartCambioAPistola();
    void UpdateCambioAPistola();
    void StartPausa();
    void StartTambaleo(int32_t ticks);

    // Watching a suspect (13): following him with the eyes (49), firing (50), walking to where he was
    // (51), scanning (52).
    int32_t StartVigilar(const CRegistroEstimulo& sospechoso);
    void ReanudaVigilar() { StartVigilar(m_sospechoso); }
    void UpdateVigilar();
    void ExitVigilar();
    const CRegistroEstimulo& GetSospechoso() const { return m_sospechoso; }
    // Going to a viewpoint (42): walking there (149), scanning there (150). Message 265 from the
    // viewpoint ends the visit on the next tick.
    int32_t StartIrAMarcador(CBicho* marcador);
    void ReanudaIrAMarcador() { StartIrAMarcador(m_marcador.Get()); }
    void UpdateIrAMarcador();
    void ExitIrAMarcador();
    void MarcadorDisparado() { m_bMarcadorDisparado = 1; }
    // A soldier whose absence is noticed ("ME_ECHAN_DE_MENOS") leaves a viewpoint at his post while he
    // is dead, dying or tied, and takes it away when he is back.
    void UpdateMarcadorAusencia();
    void PonMarcadorAusencia();
    void QuitaMarcadorAusencia();
    CBicho* GetMarcadorAusencia() const { return m_marcadorAusencia.Get(); }
    // The first perception when the senses have news (their first and third news flags cleared).
    bool TomaPercepcion(CPercepcion* p);

    // The first tick: what his role starts, else his flee scheme, seat, invasion or post. The keys it
    // needs beyond the machine's ("ARTILLERO", "ZONA_DISPARO_CANON", "TORTURADO", "INVASION").
    void LoadArranque(const CNodoEtiqueta* nodo);
    void Start();
    // Absent (mode 6): unseen, out of the world's lists, senses off.
    void StartAusencia();
    CBicho* GetTorturado() const { return m_torturadoRef.Get(); }

    // ---- Fighting and searching activities ----
    static constexpr int32_t ACT_LIBERAR = 4;
    static constexpr int32_t ACT_IR_A_VER_CAIDO = 7;
    static constexpr int32_t ACT_REVISAR_POS = 8;
    static constexpr int32_t ACT_GRANADA_VENTANA = 9;
    static constexpr int32_t ACT_GRANADA_ENEMIGO = 10;
    static constexpr int32_t ACT_GRANADA_LUGAR = 11;
    static constexpr int32_t ACT_BUSCAR_OBJETO = 14;
    static constexpr int32_t ACT_SEGUIR_HUELLAS = 15;
    static constexpr int32_t ACT_SENUELO = 18;
    static constexpr int32_t ACT_FRANCOTIRADOR = 25;
    static constexpr int32_t ACT_GOLPEAR = 36;
    static constexpr int32_t ACT_PARAPETARSE = 41;
    static constexpr int32_t ACT_MIRAR_ALREDEDOR = 43;
    static constexpr int32_t ACT_DISPARAR_A = 2;
    static constexpr int32_t ACT_COMPROBAR_AVISO = 23;
    static constexpr int32_t ACT_IR_Y_ESCANEAR = 37;
    // Shooting at a creature, or with none at a point 50 ahead (2); the script goes on afterwards when
    // asked.
    int32_t StartDisparoA(CBicho* blanco, uint8_t continuaScript);
    void UpdateDisparoA();
    // Checking a point after a warning (23; a second warning while it runs is ignored) and walking to a
    // point to scan (37). 1 when there is no point.
    int32_t StartComprobarPuntoAviso(const float* pos, CSector* sector);
    void UpdateComprobarPuntoAviso();
    int32_t StartIrYEscanear(const float* pos, CSector* sector);
    void UpdateIrYEscanear();
    // Grenades through a window (9), at an enemy or a point (10), from a given place (11). A point
    // without a sector, at zero distance or in another scenario is refused (1).
    int32_t StartGranadaVentana(const CRegistroEstimulo& ventana);
    int32_t StartGranadaVentanaPunto(const float* pos, CSector* sector);
    int32_t StartGranadaEnemigo(const CRegistroEstimulo& objetivo);
    int32_t StartGranadaPunto(const float* pos, CSector* sector, bool directo);
    int32_t StartGranadaLugar(const float* lugar, CSector* sectorLugar, const float* punto, CSector* sectorPunto);
    void UpdateGranadaVentana();
    void UpdateGranadaEnemigo();
    void UpdateGranadaLugar();
    void ExitGranada();
    // Whether a grenade thrown from his eye reaches the point (same scenario, within 900 units, a free
    // straight line or one over an apex 200 units up).
    bool HayLineaLanzamiento(const float* pos, CSector* sector) const;
    // Cover at a wall and firing (41).
    int32_t StartParapetarse(const CRegistroEstimulo& enemigo);
    void UpdateParapetarse();
    void ExitParapetarse();
    // Searching around an object (14).
    int32_t StartBuscarObjeto(const CRegistroEstimulo& objeto);
    void UpdateBuscarObjeto();
    void ExitBuscarObjeto();
    // Releasing a tied or stunned comrade (4).
    int32_t StartLiberar(const CRegistroEstimulo& companero);
    void UpdateLiberar();
    void ExitLiberar();
    // Following footprints (15); the footprint is the perception's second block.
    int32_t StartSeguirHuellas(const CPercepcion& huella);
    void UpdateSeguirHuellas();
    void ExitSeguirHuellas();
    // Melee (36) and the startled look-around (43).
    int32_t StartGolpear(const CRegistroEstimulo& enemigo);
    void UpdateGolpear();
    void ExitGolpear();
    int32_t StartMirarAlrededor();
    void UpdateMirarAlrededor();
    // A decoy heard (18; the noise is the perception's third block) and checking a position (8).
    int32_t StartSenuelo(const CPercepcion& ruido);
    void UpdateSenuelo();
    void ExitSenuelo();
    int32_t StartRevisarPos(const float* posA, CSector* sectorA, const float* posB, CSector* sectorB);
    void UpdateRevisarPos();
    void ExitRevisarPos();
    bool IsSenuelosAgotados() const { return m_c.senuelosAgotados != 0; }
    // The sniper engaging from his place (25).
    int32_t StartFrancotirador(const CRegistroEstimulo& enemigo);
    void UpdateFrancotirador();
    void ExitFrancotirador();
    // Going to look at a fallen creature (7).
    int32_t StartIrAVerCaido(const CRegistroEstimulo& caido);
    void UpdateIrAVer();
    void ExitIrAVer();
    // The pending start of one of these after a weapon change; false when the activity is not one.
    bool ApplyPendienteCombate(int32_t actividad);
    // The exit step of one of these; false when the activity is not one.
    bool ExitCombate(int32_t actividad);
    // The tick of one of these; false when the activity is not one.
    bool UpdateCombate(int32_t actividad);
    const CEstadoCombate& GetCombate() const { return m_c; }
    const CMarcaMira& GetMarcaMira() const { return m_marcaMira; }
    CEstadoCombate& GetCombate() { return m_c; }
    // Leisure and gun posts: a knock on a wall (16), answering a call (19), chatting with a child (20)
    // or a comrade (21), the lookout calling the guns (24) and watching a stimulus (26), smoking (27),
    // the gunner seated (28) and going to his gun (29), the static gun (30), points of interest (31),
    // sleeping (32), the blue cone (33), drinking (35); and the binoculars (mode-3 order 3).
    static constexpr int32_t ACT_GOLPE_PARED = 16, ACT_ATENDER_LLAMADA = 19, ACT_IR_A_CHARLAR = 20,
                             ACT_ECHAR_CHARLA = 21, ACT_VIGIA_ARTILLERIA = 24, ACT_VIGILAR_ESTIMULO = 26,
                             ACT_FUMAR = 27, ACT_EN_CANON = 28, ACT_IR_AL_CANON = 29, ACT_ARMA_ESTATICA = 30,
                             ACT_VISITAR_PUNTOS = 31, ACT_DORMIR = 32, ACT_VISTA_AZUL = 33, ACT_BEBER = 35;
    static constexpr int32_t ORD_PRISMATICOS = 3;
    // Soldier flags: a bottle to drink later, knocked out by a drugged one.
    static constexpr uint32_t FL_TIENE_BOTELLA = 1u << 24, FL_NARCOTIZADO = 1u << 22;
    // The dispatch entries by kind of argument: true when the code is one of these, the start's
    // result in *r.
    bool StartOcioEstimulo(int32_t codigo, const CRegistroEstimulo& e, int32_t* r);
    // The leisure starts the action entries take: answering a caller, going to and holding a chat, the knock;
    // and the script's own cigarette, which the reaction starts itself.
    int32_t StartAtenderLlamada(CBicho* llamador, const CRegistroEstimulo& estimulo);
    int32_t StartIrACharlar(const CRegistroEstimulo& pareja);
    int32_t StartEcharCharla(const CRegistroEstimulo& pareja);
    int32_t StartGolpePared(const float* pos, CSector* sector);
    int32_t StartFumar(CBicho* pitillo, int32_t total, bool sigueScript);
    bool StartOcioPos(int32_t codigo, const CLugarPercibido& l, int32_t* r);
    bool StartOcioBicho(int32_t codigo, CBicho* b, uint8_t continuaScript, int32_t* r);
    bool StartOcioReaccion(int32_t codigo, int32_t* r);
    // The running activity's step and clean-up; the step answers false for activities not built here.
    bool UpdateOcio();
    void ExitOcio();
    // The pending start after a weapon change; false for activities not built here.
    bool ReanudaOcio(int32_t actividad);
    // Messages for these activities: 112-115 of a comrade's chat, 24 for the gun he sits at.
    void RecibeMensajeOcio(int32_t codigo, void* datos);
    // Perception kind 30: the seen object is asked (message 232) where to look; activity 31 when it
    // answers a place. False when nothing started.
    bool PreguntaPosicion(CBicho* objeto);
    // The tick's offer to drink a carried bottle (message 241 to himself).
    void OfreceBebida();
    void StartPrismaticos(int32_t ticks);
    void UpdatePrismaticos();
    void StartVisitarPuntos();
    void AddPuntoInteres(const float* pos, CSector* sector);
    // Whether the gun may fire at the creature: 0 none, 2 nearer than 150, 3 outside its area, 1 yes.
    int32_t GetTiroArmaEstatica(CBicho* c) const;
    const CDatosOcio& GetOcio() const { return m_ocio; }
    CBicho* GetArma() const { return m_vehiculoInicial.Get(); }

    // The attention counters (1 aiming at, 3 engaging) of the creatures he deals with: each slot raises
    // one counter of one creature once, and lowers it when he lets that creature go or takes another.
    void AtiendeBicho(int32_t contador, CBicho* bicho);
    void DejaBicho(int32_t contador);
    CBicho* GetAtendido(int32_t contador) const;
    // A link to a creature that the world's attention registry shows while the soldier is shown; it
    // lasts `ticks` updates, -1 until cleared; a null creature only clears.
    void SetEnlaceAtencion(CBicho* objetivo, int32_t ticks);
    void UpdateEnlaceAtencion();
    void ClearEnlaceAtencion();
    CBicho* GetEnlaceAtencion() const { return m_enlaceAtencion.Get(); }
    // Lets go of every counter and the link (the soldier leaves the world).
    void SueltaAtenciones();

    // Serialised after the machine's words. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void IrHaciaEstimulo(bool directo);
    bool MirarEstimulo();
    void IrASubEstado(int32_t sub);
    void UpdateMirarEstimulo();
    void UpdateDispararEstimulo();
    void UpdateMirarLugar();
    bool ReactInvestigar(bool* pasa);
    bool ReactDefensa();
    void DecideDefensa();
    void EntraPerdidoPuesto();
    void EntraDisparoPuesto();
    void DisparaDesdePuesto();
    void DejaSubEstadoDefensa();
    void EntraDisparo();
    int32_t IrAPosicion(const float* pos, CSector* sector);
    bool CanVerEstimulo() const;
    bool IsEnMiEscenario(const float* pos, CSector* sector) const;
    void Traza(const char* que) const;

    // Leisure and gun posts.
    bool AplazaOcio(uint32_t opciones, int32_t actividad);
    // The mode's clean-up may clear what the start has just stored: `guarda` stores it again after it,
    // for the pending start or for the activity begun now.
    bool AplazaOcio(uint32_t opciones, int32_t actividad, const std::function<void()>& guarda);
    bool SigueEstimulo(CRegistroEstimulo& e, uint32_t pedido);
    void PlayAnimOcio(int32_t animacion);
    bool ReactTomada(int32_t soltar);
    void Alerta();
    void UpdateAtenderLlamada();
    void UpdateIrACharlar();
    void DejaIrACharlar(int32_t siguiente);
    void StartEscucharCharla(CBicho* quien);
    void UpdateEcharCharla();
    void EmpiezaCharla();
    void DejaEcharCharla(int32_t siguiente);
    void UpdateFumar();
    void ExitFumar();
    int32_t StartBeberBotella(const CRegistroEstimulo& e);
    void EntraBotella(int32_t sub, bool dejar);
    void UpdateBeberBotella();
    bool CheckPercepcionPrismaticos();
    int32_t StartVigiaArtilleria(const CRegistroEstimulo& e);
    void EntraVigia(int32_t sub);
    void UpdateVigiaArtilleria();
    int32_t StartVigilarEstimulo(const CRegistroEstimulo& e);
    void UpdateVigilarEstimulo();
    int32_t StartIrAlCanon();
    void UpdateIrAlCanon();
    int32_t StartEnCanon();
    void SetModoAsiento();
    int32_t StartArmaEstatica(const float* pos, CSector* sector);
    void EntraArma(int32_t sub);
    void ApuntarA(const float* punto);
    bool CheckPercepcionArmaEstatica();
    void UpdateArmaEstatica();
    void ExitArmaEstatica();
    int32_t StartVistaAzul(const CRegistroEstimulo& e);
    void UpdateVistaAzul();
    int32_t StartDormir();
    void EntraDormir(int32_t sub, bool dejar);
    void CheckDespertar();
    void UpdateDormir();
    int32_t StartVisitarPunto();
    bool LlenarPuntosInteresantes();
    void EntraVisitar(int32_t sub, bool dejar);
    void UpdateVisitarPuntos();
    void EntraGolpe(int32_t sub);
    void MiraGolpe();
    void UpdateGolpePared();
    int32_t SerializeOcio(int32_t bEscribe, CFlujoGrabacion* flujo);
    CDatosOcio m_ocio;

    ComporAlemanScript& m_s;
    // Binding.
    CRegistroTraje m_traje;
    uint8_t m_bTraje = 0;
    int32_t m_voz = 0;
    int32_t m_armaPrincipal = 0;
    int32_t m_armaPistola = 0;
    float m_casa[3] = {};
    CSector* m_pSectorCasa = nullptr;
    uint32_t m_anguloCasa = 0;
    // Investigation.
    CRegistroEstimulo m_estimulo;
    int32_t m_edad = 0;
    int32_t m_cuentaMirar = 0;
    uint8_t m_bCambioPostura = 0;
    uint8_t m_bEsperaArma = 0;
    // Bodies.
    void LeaveSubEstadoCadaver();
    void CorreMasAlla(float distancia);
    void Escanea29();
    CRegistroEstimulo m_cadaver;
    int32_t m_cuentaCadaver = 0;
    uint8_t m_bMiradoCadaver = 0;
    uint8_t m_bLlegadoMasAlla = 0;
    uint8_t m_bDescubridor = 0;
    uint8_t m_bExaminando = 0;
    // Passive modes.
    void PlayPropia(const char* nombre);
    void FinAtado();
    int32_t m_pasoAtontado = 0;
    int32_t m_cuentaAtontado = 0;
    int32_t m_extraAtontado = 0;
    uint8_t m_bDespertado = 0;
    int32_t m_armaBind = 0;
    int32_t m_pasoAtado = 0;
    int32_t m_cuentaAtado = 0;
    uint32_t m_flagsAtado = 0;
    int32_t m_dosisVeneno = 0;
    int32_t m_cuentaVeneno = 0;
    // Hits, dying and the revival.
    void AvisaMuerteEnSala();
    void EmpiezaRevivir();
    CRegistroEstimulo m_tirador;
    uint8_t m_bQuemado = 0;
    uint8_t m_bPuntoRevivir = 0;
    uint8_t m_bMarcaEnfundar = 0;
    float m_puntoRevivir[3] = {};
    CSector* m_pSectorRevivir = nullptr;
    float m_posMuerte[3] = {};
    CSector* m_pSectorMuerte = nullptr;
    int32_t m_cuentaRevivir = -1;
    int32_t m_inicioRevivir = 0;
    uint32_t m_listasRevivir = 0;
    // Watching a suspect and visiting a viewpoint.
    void DejaSubEstadoVigilar();
    void EntraMirarSospechoso();
    void EntraSubVigilar(int32_t sub);
    void RefrescaSospechoso();
    void DecideVigilar();
    void EntregaBusqueda(const CPercepcion& p);
    CRegistroEstimulo m_sospechoso;
    CRegistroEstimulo m_estimuloMirado;
    uint8_t m_bEsperaEnfundar = 0;
    CRefBicho m_marcador;
    uint8_t m_bMarcadorDisparado = 0;
    CRefBicho m_marcadorAusencia;
    uint8_t m_bMarcadorAusencia = 0;
    CRefBicho m_atendidos[3];
    CRefBicho m_enlaceAtencion;
    int32_t m_cuentaEnlace = 0;
    uint8_t m_bEnlaceMostrado = 0;
    // The start by role.
    char m_artillero[32] = {};
    char m_zonaCanon[32] = {};
    char m_torturado[32] = {};
    char m_nodoInvasion[32] = {};
    uint8_t m_bInvasion = 0;
    CRefBicho m_torturadoRef;
    CRefBicho m_vehiculoInicial;
    uint32_t m_anguloInicial = 0;
    // "PONER_DRAMATICA_CUANDO_MATA": a sniper's long aim opens a view on him when no world view shows him.
    uint8_t m_bDramaticaFranco = 0;
    // The picture of the sniper's aim marker (only drawn; its place is in the combat state).
    CMarcaMira m_marcaMira;
    uint32_t m_listasAusencia = 0;
    // The distracted look.
    int32_t m_cuentaDistraido = 0;
    int32_t m_pasoDistraido = 0;
    int32_t m_peticionDistraido = 0;
    float m_puntoDistraido[3] = {};
    CSector* m_pSectorDistraido = nullptr;
    uint8_t m_bNovedadDistraido = 0;
    // Fighting and searching.
    int32_t EstadoMov() const;
    bool CanVerRegistro(const CRegistroEstimulo& e) const;
    int32_t Corre(const float* pos, CSector* sector, bool correr);
    void TrazaCombate(const char* formato, ...) const;
    void AcabaDisparoA();
    void AcabaSinDisparar();
    int32_t TicksMirandoAviso() const;
    void MiraPuntoAviso();
    void LanzaGranada(const float* pos, CSector* sector);
    void SueltaGranada(const float* pos, CSector* sector);
    void SetEstadoGranadaVentana(int32_t sub, bool dejar);
    void SetEstadoGranadaEnemigo(int32_t sub, bool dejar);
    void SetEstadoGranadaLugar(int32_t sub, bool dejar);
    void DejaSubEstadoGranada();
    void AplazaCombate(int32_t r, int32_t actividad);
    // Leaves the mode and enters the activity; true when a weapon change must come first (the start is
    // then pending).
    bool IniciaCombate(uint32_t opciones, int32_t actividad);
    void EnterBuscarParapeto();
    void SetEstadoParapeto(int32_t sub);
    void LeaveSubEstadoParapetarse(int32_t siguiente);
    void EntraRodeo();
    bool PuntoParada(int32_t i, float* pos, CSector** sector);
    void AcercaLiberar();
    void Libera();
    void EntraHuella();
    void DejaSubEstadoHuella();
    bool ActualizaFlagsGolpe();
    void DejaSubEstadoGolpe();
    bool TablaGolpe(int32_t tabla);
    void SetEstadoGolpear(int32_t sub, bool dejar);
    void GetPosObjetivo(float* pos, CSector** sector) const;
    void ImpactoGolpe();
    void DejaSubEstadoSenuelo();
    void CaminaSenuelo(const float* pos, CSector* sector);
    void EntraRevisar();
    void DecideDisparoFranco();
    void EntraPerdidoFranco();
    void EntraApuntarFranco();
    void ApuntaFranco();
    void ActualizaMarcaMira(float amplitud, int32_t retardo);
    void DestroyMarcaMira();
    void EntraSubIrAVer(int32_t sub);
    CEstadoCombate m_c;
    // Checking a point.
    float m_punto[3] = {};
    CSector* m_pSectorPunto = nullptr;
    int32_t m_cuentaPunto = 0;
};
