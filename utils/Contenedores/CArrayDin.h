// The program's growable array: one owned block, grown by at least the growth step whenever
// an addition does not fit; elements are built in place and destroyed on Free. Its walker
// counts itself on the array while attached.
#pragma once

#include "utils/Memoria/Memoria.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

template <class T> class CIteradorArray;

template <class T> class CArrayDin {
public:
    CArrayDin() = default;
    ~CArrayDin() { Free(); }
    CArrayDin(const CArrayDin&) = delete;
    CArrayDin& operator=(const CArrayDin&) = delete;

    // Frees the contents and takes room for n elements with growth step 1.
    // 1, and the array left not initialised, when the block cannot be had.
    int Create(uint32_t n) { return Init(n, 1); }

    // Room for capacidad elements; a step of 0 is taken as 1. 0 on success.
    int Init(uint32_t capacidad, int32_t paso) {
        Free();
        if (capacidad > 0) {
            if (capacidad > MAX_ELEMENTOS || uint64_t(capacidad) * sizeof(T) > SIZE_MAX / 2) return 1;
            m_elementos = static_cast<T*>(AllocMemoria(size_t(capacidad) * sizeof(T)));
            if (!m_elementos) return 1;
        }
        m_capacidad = capacidad;
        m_num = 0;
        m_paso = paso > 0 ? paso : 1;
        m_inicializado = true;
        return 0;
    }

    // Index of the first of n new default elements; -1 for n = 0 or when memory runs out
    // (the count is then unchanged).
    int32_t Add(uint32_t n) {
        if (n == 0 || n > MAX_ELEMENTOS - m_num) return -1;
        if (m_capacidad < m_num + n) {
            uint32_t extra = uint32_t(m_paso) > n ? uint32_t(m_paso) : n;
            if (extra > MAX_ELEMENTOS - m_num) extra = n;
            if (!Crece(m_num + extra)) return -1;
        }
        for (uint32_t i = 0; i < n; ++i)
            new (&m_elementos[m_num + i]) T();
        int32_t primero = int32_t(m_num);
        m_num += n;
        return primero;
    }
    int32_t Reserve(uint32_t n) { return Add(n); }

    void Free() {
        if (!m_inicializado) return;
        for (uint32_t i = 0; i < m_num; ++i)
            m_elementos[i].~T();
        FreeMemoria(m_elementos);
        m_elementos = nullptr;
        m_inicializado = false;
        m_paso = 0;
        m_capacidad = 0;
        m_num = 0;
    }

    T& operator[](uint32_t i) { return m_elementos[i]; }
    const T& operator[](uint32_t i) const { return m_elementos[i]; }
    T* GetElementos() { return m_elementos; }
    const T* GetElementos() const { return m_elementos; }
    uint32_t GetNum() const { return m_num; }
    uint32_t GetCapacidad() const { return m_capacidad; }
    int32_t GetPaso() const { return m_paso; }
    bool IsInicializado() const { return m_inicializado; }
    // Walkers attached to the array.
    uint32_t GetNumIteradores() const { return m_numIteradores; }
    void SetUsuario(const char* usuario) { m_usuario = usuario ? usuario : USUARIO_POR_DEFECTO; }
    const char* GetUsuario() const { return m_usuario; }

private:
    friend class CIteradorArray<T>;

    static constexpr const char* USUARIO_POR_DEFECTO = "CArrayDin sin USER";
    // Indices travel as int32_t, -1 meaning failure.
    static constexpr uint32_t MAX_ELEMENTOS = uint32_t(INT32_MAX);

    bool Crece(uint32_t capacidad) {
        if (uint64_t(capacidad) * sizeof(T) > SIZE_MAX / 2) return false;
        T* nuevo = static_cast<T*>(AllocMemoria(size_t(capacidad) * sizeof(T)));
        if (!nuevo) return false;
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (m_num) std::memcpy(static_cast<void*>(nuevo), m_elementos, size_t(m_num) * sizeof(T));
        } else {
            for (uint32_t i = 0; i < m_num; ++i) {
                new (&nuevo[i]) T(static_cast<T&&>(m_elementos[i]));
                m_elementos[i].~T();
            }
        }
        FreeMemoria(m_elementos);
        m_elementos = nuevo;
        m_capacidad = capacidad;
        // An array grown without Create owns its block from now on, so Free must release it.
        m_inicializado = true;
        return true;
    }

    bool m_inicializado = false;
    int32_t m_paso = 0;
    uint32_t m_capacidad = 0;
    uint32_t m_num = 0;
    T* m_elementos = nullptr;
    const char* m_usuario = USUARIO_POR_DEFECTO;
    uint32_t m_numIteradores = 0;
};

// Walks an array from element 0 up; the count is read afresh at every step.
template <class T> class CIteradorArray {
public:
    CIteradorArray() = default;
    ~CIteradorArray() { Release(); }
    CIteradorArray(const CIteradorArray&) = delete;
    CIteradorArray& operator=(const CIteradorArray&) = delete;

    // Leaves the array it walked, if any, and attaches to this one at element 0.
    CArrayDin<T>* Begin(CArrayDin<T>* array) {
        Release();
        if (!array) return nullptr;
        m_array = array;
        ++array->m_numIteradores;
        m_enganchado = true;
        m_indice = 0;
        return array;
    }

    bool IsFin() const { return !m_enganchado || m_indice >= m_array->m_num; }
    void Next() {
        if (!IsFin()) ++m_indice;
    }
    // Valid while not at the end.
    T& GetActual() const { return m_array->m_elementos[m_indice]; }
    uint32_t GetIndice() const { return m_indice; }

    void Release() {
        if (!m_enganchado) return;
        if (m_array->m_numIteradores > 0) --m_array->m_numIteradores;
        m_enganchado = false;
    }

private:
    bool m_enganchado = false;
    uint32_t m_indice = 0;
    CArrayDin<T>* m_array = nullptr;
};
