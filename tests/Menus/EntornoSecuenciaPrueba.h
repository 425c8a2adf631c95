// A game for the line-script player that writes down what the commands ask of it, each line prefixed
// with the tick it happened in, and answers from a few fixed tables.
#pragma once

#include <set>
#include <string>

#include "Interfaz/ControlTerminal/CCaraAnimada.h"
#include "Menus/Secuencias/EntornoSecuencia.h"

// Overrides that carry out a command append one entry to registro through Anota, while those that
// answer a question read constants or the public fields a test sets beforehand. Since registro is
// a single string, one comparison checks both the calls and their order. Here tick is only read,
// so the test has to advance it along with the player. Voices and music draw their handles from
// one counter, and drawn faces go to caraDibujada instead of the record.
class CEntornoSecuenciaPrueba : public IEntornoSecuencia {
public:
    std::string registro;
    int tick = 0;
    std::set<uint32_t> sonando;
    std::string caraDibujada; // the last face drawn: its set/animation and corner
    bool red = false;
    bool moviendose[2] = {false, false};
    bool flag = false;
    float volumen = 0.8f;
    bool videoTerminado = false;

    // Entries are joined by '|' with none in front of the first: "0:silencio" followed by
    // Anota("enmudece") at tick 3 gives "0:silencio|3:enmudece".
    void Anota(const std::string& s) {
        if (!registro.empty()) registro += "|";
        registro += std::to_string(tick) + ":" + s;
    }
    // %g keeps six significant digits and drops trailing zeros, so 0.8f prints as "0.8" and 2.0f
    // as "2". Expected strings rely on this short form.
    static std::string F(float v) {
        char b[32];
        snprintf(b, sizeof(b), "%g", double(v));
        return b;
    }

    // The counter starts at 1, which leaves 0 free to mean that no voice plays. The failing name
    // uses up no handle, so the next voice's number is unaffected.
    uint32_t PlayVoz(const char* f) override {
        if (std::string(f) == "FALTA.WAV") {
            Anota("sin voz");
            return 0;
        }
        const uint32_t h = m_siguiente++;
        sonando.insert(h);
        Anota(std::string("voz ") + f + " " + std::to_string(h));
        return h;
    }
    // A voice sounds until StopVoz, or the test itself, takes its handle out of sonando; advancing
    // tick does not end it. PausaVoz leaves the set alone, so a paused voice still counts as
    // sounding.
    bool IsVozSonando(uint32_t h) override { return sonando.count(h) != 0; }
    void StopVoz(uint32_t h) override {
        sonando.erase(h);
        Anota("para voz " + std::to_string(h));
    }
    void PausaVoz(uint32_t h, bool p) override { Anota((p ? "pausa " : "sigue ") + std::to_string(h)); }
    // Music started after a first voice gets handle 2, so the numbers in the record depend on the
    // order of both kinds. It is not entered in sonando.
    int32_t PlayMusicaVoz(const char* f, float v) override {
        Anota(std::string("musica ") + f + " " + F(v));
        return int32_t(m_siguiente++);
    }
    void StopMusicaVoz(int32_t h) override { Anota("para musica " + std::to_string(h)); }
    // The entry names the handle or the file according to porHandle, which shows how the caller
    // addressed the music. The file name is not touched when the handle is used.
    void SetVolumenMusicaVoz(int32_t h, const char* f, float v, bool porHandle) override {
        Anota("volumen " + (porHandle ? std::to_string(h) : std::string(f)) + " " + F(v));
    }
    float GetVolumenMusicaJuego() override { return 0.5f; }
    void StopSonidos() override { Anota("silencio"); }
    float GetVolumen() override { return volumen; }
    // The value is stored as well as recorded, so a later GetVolumen sees what the script set.
    void SetVolumen(float v) override {
        volumen = v;
        Anota("volumen general " + F(v));
    }
    void EnmudeceMusica() override { Anota("enmudece"); }
    void SetSonidosAmbiente(bool a) override { Anota(a ? "ambiente on" : "ambiente off"); }
    // An unknown name still gets a face, 11, but FindAnimacion answers -1 to every animation asked
    // of it.
    int32_t GetIdCara(const char* n) override { return std::string(n) == "JEFE" ? 3 : 11; }
    int32_t FindAnimacion(int32_t cara, const char* n) override {
        if (cara != 3) return -1;
        return std::string(n) == "HABLAR"   ? 7
               : std::string(n) == "QUIETO" ? 8
               : std::string(n) == "GRITAR" ? 9
                                            : -1;
    }
    // Only the latest drawing is kept, without its tick, so redrawing does not lengthen registro.
    // Set 3, index 7 at 10,20 reads "3/7 en 10,20".
    int32_t DrawCara(CSuperficieDibujo*, CCaraAnimada& c, int32_t x, int32_t y) override {
        caraDibujada = std::to_string(c.GetSet()) + "/" + std::to_string(c.GetIndice()) + " en " +
                       std::to_string(x) + "," + std::to_string(y);
        return 0;
    }
    void SendEvento(uint32_t c) override { Anota("evento " + std::to_string(c)); }
    bool IsPartidaRed() override { return red; }
    void PideFinWave() override { Anota("fin wave"); }
    int32_t FindFlag(const char* n) override { return std::string(n) == "ALARMA" ? 2 : -1; }
    // The field flag is seen through index 2 alone, the one FindFlag gives for "ALARMA"; other
    // indices, -1 included, read as false.
    bool GetFlag(int32_t i) override { return i == 2 && flag; }
    void SetDibujoMision(bool a) override { Anota(a ? "dibujo on" : "dibujo off"); }
    void SetInvulnerable(bool a) override { Anota(a ? "invulnerable" : "vulnerable"); }
    void OcultaCursor() override { Anota("sin cursor"); }
    const char* GetNombreMision() override { return "DEMO"; }
    // An unknown id succeeds with an empty text, so a caller cannot tell it from a text that is
    // really empty.
    bool GetTexto(uint32_t id, std::u16string* t) override {
        *t = id == 0x54303031 ? u"Hola" : u"";
        return true;
    }
    // The attempt is recorded before the answer, so a failed load leaves an entry too. A path
    // containing "FALTA" anywhere gives null; otherwise the address of a member serves as a handle
    // to be compared with null, not read.
    void* LoadLibreria(const char* ruta) override {
        Anota(std::string("libreria ") + ruta);
        return std::string(ruta).find("FALTA") == std::string::npos ? &m_libreria : nullptr;
    }
    void ReleaseLibreria(void*) override { Anota("suelta libreria"); }
    const void* GetImagen(void*, const char* n) override {
        return std::string(n) == "MAPA" ? &m_imagen : nullptr;
    }
    void DrawImagen(CSuperficieDibujo*, const void*, int32_t x, int32_t y) override {
        Anota("imagen " + std::to_string(x) + "," + std::to_string(y));
    }
    // The text's length stands in for its content: "Hola" at 10,20 with width 300 is recorded as
    // "texto 4 10,20 300".
    void DrawTexto(CSuperficieDibujo*, const char16_t* t, int32_t x, int32_t y, int32_t w) override {
        Anota("texto " + std::to_string(std::u16string(t).size()) + " " + std::to_string(x) + "," +
              std::to_string(y) + " " + std::to_string(w));
    }
    void DrawFundido(CSuperficieDibujo*, uint16_t c, int32_t p) override {
        Anota("fundido " + std::to_string(c) + " " + std::to_string(p));
    }
    // Holds a plain pointer to the environment, which must outlive it. The end is read from
    // videoTerminado at each call, so setting that field finishes all open videos at once.
    class CVideo : public IVideoSecuencia {
    public:
        explicit CVideo(CEntornoSecuenciaPrueba* e) : m_e(e) {}
        bool IsAbierto() const override { return true; }
        bool IsTerminado() const override { return m_e->videoTerminado; }
        void Frame(CSuperficieDibujo*) override { m_e->Anota("cuadro"); }
        void Pause(bool) override { m_e->Anota("video en pausa"); }
        CEntornoSecuenciaPrueba* m_e;
    };
    // The environment keeps no pointer to the new video, so releasing it is up to the caller. The
    // four numbers of r are recorded in the order given, even when the name contains "FALTA" and
    // null is returned.
    IVideoSecuencia* OpenVideo(const char* f, bool clip, const int32_t r[4], bool ajustado) override {
        Anota(std::string(clip ? "clip " : "pelicula ") + f + " " + std::to_string(r[0]) + "," +
              std::to_string(r[1]) + "," + std::to_string(r[2]) + "," + std::to_string(r[3]) +
              (ajustado ? " ajustado" : ""));
        return std::string(f).find("FALTA") == std::string::npos ? new CVideo(this) : nullptr;
    }
    // Two views exist, matching the size of moviendose. The methods that index that array do not
    // check v, so it must be 0 or 1 there.
    bool HayVista(int32_t v) override { return v >= 0 && v < 2; }
    int32_t GetNumEscenario(const char* n) override { return std::string(n) == "EXTERIOR" ? 0 : -1; }
    // For an unknown name p is left as the caller had it, so the result must be checked before
    // reading it.
    bool GetPosicionBicho(const char* n, float p[3]) override {
        if (std::string(n) != "SOLDADO_1") return false;
        p[0] = 50, p[1] = 60, p[2] = 0;
        return true;
    }
    void SetPos(int32_t v, const float p[3]) override { Anota("pos " + Vista(v) + " " + P(p)); }
    void SetEscenario(int32_t v, int32_t e, const float p[3], int32_t c, int32_t i, int32_t g,
                      float z) override {
        Anota("escenario " + Vista(v) + " " + std::to_string(e) + " " + P(p) + " c" + std::to_string(c) +
              " i" + std::to_string(i) + " g" + std::to_string(g) + " z" + F(z));
    }
    void SetCamara(int32_t v, int32_t c, float z) override {
        Anota("camara " + Vista(v) + " " + std::to_string(c) + " z" + F(z));
    }
    void SetZoom(int32_t v, float z) override { Anota("zoom " + Vista(v) + " " + F(z)); }
    void StartZoom(int32_t v, float a, float b) override {
        Anota("zoom animado " + Vista(v) + " " + F(a) + "-" + F(b));
    }
    void SetFormato(int32_t f, const int32_t r[4]) override {
        Anota("formato " + std::to_string(f) + " " + std::to_string(r[0]) + "," + std::to_string(r[1]) + "," +
              std::to_string(r[2]) + "," + std::to_string(r[3]));
    }
    // The movement never ends by itself: IsMoviendose stays true until the test clears
    // moviendose[v].
    void StartIrAPunto(int32_t v, const float p[3], float vel) override {
        moviendose[v] = true;
        Anota("ir " + Vista(v) + " " + P(p) + " v" + F(vel));
    }
    // Fills in the point, zoom and both angles with distinct values, so an entry from
    // StartTravelling shows which ones the script left as they were. The direction, ticks and
    // speed are not written and keep the caller's values.
    void GetTravelling(int32_t, CTravelling* t) override {
        t->punto[0] = 1, t->punto[1] = 2, t->punto[2] = 3;
        t->zoom = 2.0f;
        t->giro = 100;
        t->inclinacion = 200;
    }
    void StartTravelling(int32_t v, const CTravelling& t) override {
        moviendose[v] = true;
        Anota("travelling " + Vista(v) + " " + P(t.punto) + " z" + F(t.zoom) + " g" + std::to_string(t.giro) +
              " i" + std::to_string(t.inclinacion) + " s" + std::to_string(t.sentido) + " t" +
              std::to_string(t.ticks) + " v" + F(t.velocidad));
    }
    bool IsMoviendose(int32_t v) override { return moviendose[v]; }
    bool Is3D(int32_t v) override { return v == 1; }
    void Girar(int32_t v, int32_t paso) override { Anota("gira " + Vista(v) + " " + std::to_string(paso)); }
    // The order is recorded even when refused. The angle appears only with conGiro, and the one
    // name accepted is the one GetPosicionBicho knows.
    bool SeguirBicho(int32_t v, const char* n, float vel, bool conGiro, int32_t g) override {
        Anota(std::string("sigue ") + Vista(v) + " " + n + " v" + F(vel) +
              (conGiro ? " g" + std::to_string(g) : ""));
        return std::string(n) == "SOLDADO_1";
    }

private:
    static std::string Vista(int32_t v) { return "v" + std::to_string(v); }
    static std::string P(const float p[3]) { return F(p[0]) + "," + F(p[1]) + "," + F(p[2]); }
    uint32_t m_siguiente = 1;
    int m_libreria = 0, m_imagen = 0;
};
