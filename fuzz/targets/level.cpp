// One level document, as the catalogue's files and the endless-mode assets hold it.
#include "FuzzSupport.h"
#include "Infrastructure/LevelsService/LevelDataLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = Fuzz::ParseJson(Fuzz::Bytes(data, size));
    if (!document) return 0;
    const auto level = Infrastructure::LevelDataLoader::ParseLevel(*document, "Fuzz.json");
    // A refused level is a normal outcome; an accepted one must also get through writing out its
    // limits.
    if (level) (void)level->SerializedLimitsForJson();
    // The document is const, and nlohmann's const operator[] requires the key to exist, so
    // contains has to be asked first.
    if (document->is_object() && document->contains("levelData"))
        (void)Infrastructure::LevelDataLoader::ParseLevel((*document)["levelData"], "Fuzz.json levelData");
    return 0;
}
