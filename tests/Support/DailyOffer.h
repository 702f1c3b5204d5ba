#pragma once
#include "Engine/Storage/PreferenceStore.h"

namespace TestSupport {

// A last-shown date no day comes after, so the main menu opens no daily offer.
inline constexpr int NoDailyOfferDate = 99991231;

// Flows under test start from a bare main menu; tests of the offer delete the key again.
inline void SkipDailyOffer(Engine::PreferenceStore& store) { store.SetInt("DailyOffersLastShownDay", NoDailyOfferDate); }

}  // namespace TestSupport
