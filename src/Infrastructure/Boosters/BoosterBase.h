#pragma once
#include "Infrastructure/Boosters/IBooster.h"

namespace Infrastructure {

// What the four boosters share: their kind, and the blocking flag an effect holds while it runs.
class BoosterBase : public IBooster {
public:
    BoosterType Type() const override { return _boosterType; }
    bool IsBlock() const override { return _isBlock; }

protected:
    explicit BoosterBase(BoosterType boosterType) : _boosterType(boosterType) {}
    void SetBlock(bool isBlock) { _isBlock = isBlock; }

private:
    BoosterType _boosterType;
    bool _isBlock = false;
};

}  // namespace Infrastructure
