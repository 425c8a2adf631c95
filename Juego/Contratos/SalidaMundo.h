// What a unit that holds others living on in the world (a hiding place, a seat object) does when it
// leaves the world for good while the game goes on: the world asks its behaviour through this, and it
// lets them go. Freeing the whole world asks nothing.
#pragma once

class ISalidaMundo {
public:
    virtual ~ISalidaMundo() = default;
    virtual void OnSaleDelMundo() = 0;
};
