/*
 * Maps a system language to a language-region code by scanning one constant table, with a fixed
 * fallback for languages it lacks.
 */
#include "Mechanics/Leaderboard/UserCountryDetection.h"

#include <array>
#include <utility>

namespace Mechanics {

namespace {

using Engine::SystemLanguage;

// The size must match the number of entries: a smaller one does not compile, and a larger one adds
// zero-initialised pairs whose empty code would be returned for a language of value 0 that has no
// earlier entry.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 40> Codes{{
    {SystemLanguage::Afrikaans, "af-ZA"},     {SystemLanguage::Arabic, "ar-SA"},
    {SystemLanguage::Basque, "eu-ES"},        {SystemLanguage::Belarusian, "be-BY"},
    {SystemLanguage::Bulgarian, "bg-BG"},     {SystemLanguage::Catalan, "ca-ES"},
    {SystemLanguage::Chinese, "zh-CN"},       {SystemLanguage::Czech, "cs-CZ"},
    {SystemLanguage::Danish, "da-DK"},        {SystemLanguage::Dutch, "nl-NL"},
    {SystemLanguage::English, "en-US"},       {SystemLanguage::Estonian, "et-EE"},
    {SystemLanguage::Faroese, "fo-FO"},       {SystemLanguage::Finnish, "fi-FI"},
    {SystemLanguage::French, "fr-FR"},        {SystemLanguage::German, "de-DE"},
    {SystemLanguage::Greek, "el-GR"},         {SystemLanguage::Hebrew, "he-IL"},
    {SystemLanguage::Hungarian, "hu-HU"},     {SystemLanguage::Icelandic, "is-IS"},
    {SystemLanguage::Indonesian, "id-ID"},    {SystemLanguage::Italian, "it-IT"},
    {SystemLanguage::Japanese, "ja-JP"},      {SystemLanguage::Korean, "ko-KR"},
    {SystemLanguage::Latvian, "lv-LV"},       {SystemLanguage::Lithuanian, "lt-LT"},
    {SystemLanguage::Norwegian, "no-NO"},     {SystemLanguage::Polish, "pl-PL"},
    {SystemLanguage::Portuguese, "pt-PT"},    {SystemLanguage::Romanian, "ro-RO"},
    {SystemLanguage::SerboCroatian, "sr-RS"}, {SystemLanguage::Slovak, "sk-SK"},
    {SystemLanguage::Slovenian, "sl-SI"},     {SystemLanguage::Spanish, "es-ES"},
    {SystemLanguage::Swedish, "sv-SE"},       {SystemLanguage::Thai, "th-TH"},
    {SystemLanguage::Turkish, "tr-TR"},       {SystemLanguage::Ukrainian, "uk-UA"},
    {SystemLanguage::Vietnamese, "vi-VN"},    {SystemLanguage::Unknown, UserCountryDetection::UnknownCode},
}};

}  // namespace

// The first matching entry wins, so a second one for the same language would have no effect. The
// returned view points at a string literal and stays valid for the whole run.
std::string_view UserCountryDetection::ToCountryCode(Engine::SystemLanguage language) {
    for (const auto& [known, code] : Codes)
        if (known == language) return code;
    // The same code as the table's Unknown entry, so a caller cannot tell an unlisted language
    // from an unidentified one.
    return UnknownCode;
}

}  // namespace Mechanics
