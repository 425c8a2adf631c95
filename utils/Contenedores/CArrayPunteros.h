// The growable array of pointers: grows four entries at a time when full and counts the walkers
// attached to it, so that a remover can tell it is being walked.
#pragma once

#include "utils/Memoria/Memoria.h"

#include <cstdint>
#include <cstring>

template <class T> class CArrayPunteros {
public:
    static constexpr uint32_t CRECIMIENTO = 4;

    CArrayPunteros() = default;
    explicit CArrayPunteros(uint32_t capacidad) { Reserve(capacidad); }
    ~CArrayPunteros() { Free(); }
    CArrayPunteros(const CArrayPunteros&) = delete;
    CArrayPunteros& operator=(const CArrayPunteros&) = delete;

    // Frees the buffer and takes room for n pointers, empty. 0 on success.
    int Reserve(uint32_t n) {
        Free();
        if (n == 0) return 0;
        m_items = static_cast<T**>(AllocMemoria(size_t(n) * sizeof(T*)));
        if (!m_items) return 1;
        m_capacidad = n;
        return 0;
    }
    // 0 on success; 1 when memory ran out (the array is then unchanged).
    int Add(T* item) {
        if (m_num == m_capacidad) {
            if (m_capacidad > UINT32_MAX / 2) return 1;
            const uint32_t nueva = m_capacidad + CRECIMIENTO;
            T** items = static_cast<T**>(AllocMemoria(size_t(nueva) * sizeof(T*)));
            if (!items) return 1;
            if (m_num) memcpy(items, m_items, size_t(m_num) * sizeof(T*));
            FreeMemoria(m_items);
            m_items = items;
            m_capacidad = nueva;
        }
        m_items[m_num++] = item;
        return 0;
    }
    // Removes every occurrence, keeping the order of the others; how many went.
    uint32_t RemoveTodos(const T* item) {
        ++m_iteradores;
        uint32_t j = 0;
        for (uint32_t i = 0; i < m_num; ++i)
            if (m_items[i] != item) m_items[j++] = m_items[i];
        const uint32_t quitados = m_num - j;
        m_num = j;
        --m_iteradores;
        return quitados;
    }
    bool Contains(const T* item) const {
        for (uint32_t i = 0; i < m_num; ++i)
            if (m_items[i] == item) return true;
        return false;
    }
    void Clear() { m_num = 0; }
    void Free() {
        FreeMemoria(m_items);
        m_items = nullptr;
        m_num = m_capacidad = 0;
    }

    T* operator[](uint32_t i) const { return m_items[i]; }
    T* const* GetItems() const { return m_items; }
    uint32_t GetNum() const { return m_num; }
    uint32_t GetCapacidad() const { return m_capacidad; }
    uint32_t GetNumIteradores() const { return m_iteradores; }
    void Bloquea() { ++m_iteradores; }
    void Desbloquea() { --m_iteradores; }

private:
    T** m_items = nullptr;
    uint32_t m_num = 0;
    uint32_t m_iteradores = 0;
    uint32_t m_capacidad = 0;
};
