#pragma once

namespace Infrastructure {

enum class AdsPlatform { Android, Ios, Other };

// Which platform's keys and ad units apply to this build.
constexpr AdsPlatform CurrentAdsPlatform() {
#if defined(__ANDROID__)
    return AdsPlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return AdsPlatform::Ios;
#else
    return AdsPlatform::Other;
#endif
}

}  // namespace Infrastructure
