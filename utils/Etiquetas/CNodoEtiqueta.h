// Tag-tree nodes: the interface every data reader uses, with typed getters and their defaults.
#pragma once

#include <cstdint>

class CLexerEtiquetas;
class CErrorParser;
class CBibliotecaMacros;
class CBufferTexto;
class CPoligono2D;

// The one empty text that dynamic texts share instead of allocating; never freed.
extern char g_szCadenaVaciaCompartida[1];
// Frees a text given out by ToCadenaDinamica/GetCadenaDinamica (the shared empty text is left alone).
void FreeCadenaDinamica(char** texto);

// Degrees to a binary angle (2^32 a full turn): truncated toward zero, low 32 bits kept. An angle
// beyond the 64-bit range (or not a number) gives 0, as the integer conversion it stands for does.
constexpr uint32_t GradosAAngulo(double grados) {
    long double v = static_cast<long double>(grados) * static_cast<long double>(11930464.711111112);
    if (!(v > -9223372036854775808.0L && v < 9223372036854775808.0L)) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v)));
}
constexpr uint32_t ANGULO_0 = GradosAAngulo(0);
constexpr uint32_t ANGULO_10 = GradosAAngulo(10);
constexpr uint32_t ANGULO_20 = GradosAAngulo(20);
constexpr uint32_t ANGULO_30 = GradosAAngulo(30);
constexpr uint32_t ANGULO_40 = GradosAAngulo(40);
constexpr uint32_t ANGULO_45 = GradosAAngulo(45);
constexpr uint32_t ANGULO_60 = GradosAAngulo(60);
constexpr uint32_t ANGULO_90 = GradosAAngulo(90);
constexpr uint32_t ANGULO_120 = GradosAAngulo(120);
constexpr uint32_t ANGULO_135 = GradosAAngulo(135);
constexpr uint32_t ANGULO_180 = GradosAAngulo(180);
constexpr uint32_t ANGULO_225 = GradosAAngulo(225);
constexpr uint32_t ANGULO_270 = GradosAAngulo(270);
constexpr uint32_t ANGULO_315 = GradosAAngulo(315);

class CNodoEtiqueta {
public:
    CNodoEtiqueta() = default;
    CNodoEtiqueta(const CNodoEtiqueta&) = delete;
    CNodoEtiqueta& operator=(const CNodoEtiqueta&) = delete;
    virtual ~CNodoEtiqueta();

    virtual CNodoEtiqueta* SetDatoBinario(uint32_t dato);
    // 0 on success; on failure the node is cleared and the error record holds why.
    virtual int Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros);
    virtual void Clear();
    virtual CNodoEtiqueta* GetHijo(const char* nombre) const;
    virtual CNodoEtiqueta* GetItem(int indice) const;
    virtual int GetNumItems() const;
    virtual float ToFloat() const;
    virtual int32_t ToInt() const;
    virtual const char* ToCadenaPtr() const;
    virtual void ToCadena(char* buffer, int capacidad) const;
    virtual void ToNombre32(char* nombre32) const;
    virtual void ToCadenaDinamica(char** texto) const;
    virtual bool ToBool() const;
    virtual void WriteTexto(CBufferTexto* buffer) const;
    virtual void Dump(int profundidad, bool enLista) const = 0;
    // A single value (a word, a quoted text or a number), not a section or a list: loaders tell a
    // value of the wrong type from an absent key by it.
    virtual bool IsValor() const { return false; }
    // A value that reads whole as a decimal number.
    virtual bool IsNumero() const;

    // Typed getters on the child of that tag; the default when there is no such child.
    float GetFloat(const char* nombre, float def) const;
    int32_t GetInt(const char* nombre, int32_t def) const;
    bool GetBool(const char* nombre, bool def) const;
    void GetCadena(const char* nombre, char* buffer, int capacidad, const char* def) const;
    const char* GetCadenaPtr(const char* nombre, const char* def) const;
    void GetNombre32(const char* nombre, char* nombre32, const char* def) const;
    void GetCadenaDinamica(const char* nombre, char** texto, const char* def) const;
    void GetVector3(const char* nombre, float* v, float x, float y, float z) const;
    void GetPunto(const char* nombre, float* p, float x, float y) const;
    void GetParEnteros(const char* nombre, int32_t* par, int32_t a, int32_t b) const;
    // The aviso flag (when given) is 1 when the default was used, else 0.
    void GetParEnterosConAviso(const char* nombre, int32_t* par, int32_t* aviso, int32_t a, int32_t b) const;
    float GetFloatConAviso(const char* nombre, int32_t* aviso, float def) const;
    int32_t GetIntConAviso(const char* nombre, int32_t* aviso, int32_t def) const;
    bool GetBoolConAviso(const char* nombre, int32_t* aviso, bool def) const;
    void GetCadenaConAviso(const char* nombre, char* buffer, int capacidad, int32_t* aviso,
                           const char* def) const;

    // Conversions of the node itself.
    void ToPunto(float* p) const;
    void ToParEnteros(int32_t* par) const;
    void ToVector3(float* v) const;
    void CopyNombre32(char* nombre32) const;
    void CopyCadenaDinamica32(char** texto) const;
    // The node's degrees as a binary angle; false (the angle left as it was, a trace line naming the
    // value) when it is no angle the data may give (see GradosDato.h).
    bool ToAngulo(uint32_t* angulo) const;
    // The child "VERTICES", a list of (x y) pairs, into a polygon.
    void GetVertices(CPoligono2D& poligono) const;
};
