#pragma once

// Everything that follows the life of a level. The game manager broadcasts
// these in registration order; OnLevelComplete is never broadcast, parts
// that need it call their own.
class ILevelHandler {
public:
    virtual ~ILevelHandler() = default;
    virtual void OnLevelLoad(int level) = 0;
    virtual void OnLevelStart(int level) = 0;
    virtual void OnLevelComplete(int level) { (void)level; }
    virtual void OnLevelSuccess(int level) = 0;
    virtual void OnLevelFail(int level) = 0;
};
