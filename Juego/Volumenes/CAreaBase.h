// The areas of the world: clickable parts that are not entities.
#pragma once

class CAreaBase {
public:
    virtual ~CAreaBase() = default;
};
class Area : public CAreaBase {};
// Differs from "Area" only in its class identity, so it is saved and re-created as "Muro".
class Muro : public Area {};
