// The agenda's list operations and its bound.
#include "Juego/Comportamientos/AS_Sentidos/CListaPercepciones.h"

#include "Plataforma/Traza.h"

// Every insertion here stores its copy first and trims afterwards, so the list briefly holds one
// entry more than MAX_PERCEPCIONES. Append and InsertaPrimera share Recorta, which searches the
// whole list by priority. InsertaAntes drops from the tail instead, which suits a list its caller
// keeps ordered.
bool CListaPercepciones::GetPrimera(CPercepcion* salida) const {
    if (m_lista.empty() || !salida) return false;
    *salida = m_lista.front();
    return true;
}

void CListaPercepciones::Recorta() {
    while (int32_t(m_lista.size()) > MAX_PERCEPCIONES) {
        auto peor = m_lista.begin();
        for (auto it = m_lista.begin(); it != m_lista.end(); ++it)
            if (GetPrioridad(it->tipo) <= GetPrioridad(peor->tipo)) peor = it;
        plat::Traza("Sentidos: agenda llena, se descarta la percepcion %d", peor->tipo);
        m_lista.erase(peor);
    }
}

bool CListaPercepciones::Append(const CPercepcion& p) {
    if (m_bNoAnadir) return false;
    m_lista.push_back(p);
    Recorta();
    // True means only that the append was not refused: if the full agenda holds nothing weaker,
    // Recorta has already dropped the new entry itself.
    return true;
}

void CListaPercepciones::InsertaPrimera(const CPercepcion& p) {
    m_lista.push_front(p);
    Recorta();
}

CListaPercepciones::Iterador CListaPercepciones::InsertaAntes(Iterador pos, const CPercepcion& p) {
    Iterador r = m_lista.insert(pos, p);
    // The walk goes on from the inserted node; a drop never takes it (it outranks what follows it).
    if (int32_t(m_lista.size()) > MAX_PERCEPCIONES) {
        auto peor = std::prev(m_lista.end());
        if (peor != r) {
            plat::Traza("Sentidos: agenda llena, se descarta la percepcion %d", peor->tipo);
            m_lista.erase(peor);
        }
    }
    return r;
}
