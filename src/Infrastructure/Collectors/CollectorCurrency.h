#pragma once
#include "Engine/Core/Event.h"
#include "Infrastructure/Saving/SaveKey.h"

namespace Infrastructure {

// A persistent whole-number counter. It loads its value when injected, changes only through
// Add, Spend and Set (which clamp it), raises its events and writes every change through the
// save service without flushing. Additions saturate at the largest 32-bit value instead of wrapping.
class CollectorCurrency {
public:
    virtual ~CollectorCurrency() = default;

    Engine::EventSource<int> OnUpdateCount;  // the current count, after every change
    Engine::EventSource<int> OnAddCount;     // the amount actually added
    Engine::EventSource<> OnAdd;
    Engine::EventSource<> OnSpend;

    // The key its value is stored under.
    virtual Infrastructure::SaveKey SaveKey() const = 0;
    // The value read when nothing is stored.
    virtual int DefaultCount() const { return _defaultCount; }
    void SetDefaultCount(int value) { _defaultCount = value; }
    virtual bool CanAdd() const { return true; }
    virtual bool IsSave() const { return true; }
    // Upper bound; 0 or less means none.
    virtual int Limit() const { return 0; }

    int CurrentCount() const { return _currentCount; }
    int StartCount() const { return _startCount; }

    // Injection hook.
    void Construct() { Load(); }
    void Load();

    void Add(int count);
    void Spend(int count);
    void Set(int count);
    bool HasCanSpend(int count) const;
    bool IsLimited() const { return Limit() > 0; }

    void SetStartCount();
    int CollectByLevelCount() const;
    // Announces the current count, then stores it.
    void UpdateCount();

protected:
    virtual void AddHook() {}
    virtual void SpendHook() {}

private:
    int _defaultCount = 0;
    int _currentCount = 0;
    int _startCount = 0;
};

}  // namespace Infrastructure
