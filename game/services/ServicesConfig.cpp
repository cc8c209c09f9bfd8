/*
 * Builds the service settings from a JSON file, lets environment variables replace the keys and
 * ids, then checks the form of the result. Load runs those stages in that order. A field that is
 * absent or of the wrong kind is logged and the value already in the config stays. Current hands
 * out one shared copy, filled on first use and kept until SetCurrent replaces it or ResetCurrent
 * empties it.
 */
#include "game/services/ServicesConfig.h"

#include "game/data/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/save/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace {

// Reads the fields of one settings file, naming the file and field in every complaint.
class SettingsReader {
public:
    // Only a reference to the document is kept, so the document must outlive the reader; in Load
    // it lives as long as the if statement around both.
    SettingsReader(const nlohmann::json& document, std::string file) : document_(document), file_(std::move(file)) {}

    // Takes a JSON Pointer, one step per nesting level. The path is tested with contains first
    // because at throws when it is absent. A null result has already been logged, so the callers
    // just return.
    const nlohmann::json* Find(const char* pointer) const {
        const nlohmann::json::json_pointer path(pointer);
        if (!document_.contains(path)) {
            rt::Log::Error("{}: field \"{}\" is missing; its default is kept", file_, pointer);
            return nullptr;
        }
        return &document_.at(path);
    }

    void Text(const char* pointer, std::string& value) const {
        const nlohmann::json* found = Find(pointer);
        if (!found) return;
        if (found->is_string())
            value = found->get<std::string>();
        else
            WrongKind(pointer, "text");
    }

    void Number(const char* pointer, float& value) const {
        const nlohmann::json* found = Find(pointer);
        if (!found) return;
        // 1e39 is a valid JSON number but no float: it would turn into infinity.
        const double number = found->is_number() ? found->get<double>() : 0.0;
        // The kind is tested again because anything but a number became 0.0 above, which would
        // pass the range test on its own.
        if (found->is_number() && std::abs(number) <= std::numeric_limits<float>::max())
            value = static_cast<float>(number);
        else
            WrongKind(pointer, "a number within the range of a float");
    }

    // Merges into the map instead of replacing it: an entry already there stays unless the file
    // names the same key. One value that is not text is logged and skipped while the others are
    // still taken.
    void TextMap(const char* pointer, std::map<std::string, std::string, std::less<>>& values) const {
        const nlohmann::json* found = Find(pointer);
        if (!found) return;
        if (!found->is_object()) return WrongKind(pointer, "an object of texts");
        for (const auto& [key, text] : found->items()) {
            if (text.is_string())
                values[key] = text.get<std::string>();
            else
                WrongKind((std::string(pointer) + "/" + key).c_str(), "text");
        }
    }

private:
    void WrongKind(const char* pointer, const char* expected) const {
        rt::Log::Error("{}: field \"{}\" is not {}; its default is kept", file_, pointer, expected);
    }

    const nlohmann::json& document_;
    std::string file_;
};

// Yields a JSON object or nothing. A file that parses to an array or a bare value is refused too,
// since the fields are looked up by name from the root.
std::optional<nlohmann::json> ReadDocument(const std::filesystem::path& file) {
    // The settings are a page of text.
    constexpr std::uintmax_t kMaxBytes = 1u << 20;
    // 1u << 20 is 1,048,576 bytes, the limit handed to the read.
    const rt::Result<std::string> text = rt::TextFile::Read(file, kMaxBytes);
    if (!text) {
        rt::Log::Error("Service settings {} could not be opened ({}); the services use their defaults", file.string(),
                       text.error());
        return std::nullopt;
    }
    rt::Result<nlohmann::json> document = rt::JsonDocument::Parse(*text);
    if (!document || !document->is_object()) {
        rt::Log::Error("Service settings {} is {}; the services use their defaults", file.string(),
                       document ? "not a JSON object" : document.error());
        return std::nullopt;
    }
    return std::move(document).value();
}

// An unset variable and one set to empty text both leave the file's value, so the environment can
// replace a key but not blank it.
void Override(std::string& value, const char* variable) {
    if (const char* text = std::getenv(variable); text && *text) value = text;
}

// These take an unsigned char because the cctype functions are undefined for negative values,
// which a plain char may hold.
bool IsHex(unsigned char c) { return std::isxdigit(c) != 0; }
bool IsAlphanumeric(unsigned char c) { return std::isalnum(c) != 0; }
bool IsKeyCharacter(unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '_'; }

// The accounts' keys have fixed forms; one that differs is most likely a
// copying mistake, which the services' own servers would reject.
void CheckForms(const ServicesConfig& config) {
    // The values are references into the config passed to CheckForms, so the table must not
    // outlive that call.
    struct Form {
        const std::string& value;
        const char* name;
        std::size_t length;
        bool (*allowed)(unsigned char);
        const char* characters;
    };
    const Form forms[] = {
        {config.adSdkKey, "the ad SDK key", 86, IsKeyCharacter, "letters, digits, '-' or '_'"},
        {config.rewardedAdUnitId, "the rewarded ad unit id", 16, IsHex, "hexadecimal digits"},
        {config.attributionDevKey, "the attribution developer key", 22, IsAlphanumeric, "letters or digits"},
        {config.secondAdsAndroidAppKey, "the second ad SDK's Android app key", 8, IsHex, "hexadecimal digits"},
        {config.secondAdsIosAppKey, "the second ad SDK's iOS app key", 8, IsHex, "hexadecimal digits"},
    };
    // Length and characters must both match. The length test is what catches an empty key, because
    // all_of is true for an empty range. A mismatch only warns; the value stays in use.
    for (const Form& form : forms) {
        const bool matches = form.value.size() == form.length &&
                             std::all_of(form.value.begin(), form.value.end(),
                                         [&form](char c) { return form.allowed(static_cast<unsigned char>(c)); });
        if (!matches) rt::Log::Warning("Service settings: {} is not {} {}", form.name, form.length, form.characters);
    }
}

// The static is created on the first call, so it does not depend on the initialisation order of
// other source files. Empty means that nothing is loaded or set yet.
std::optional<ServicesConfig>& CurrentSetting() {
    static std::optional<ServicesConfig> current;
    return current;
}

}  // namespace

ServicesConfig ServicesConfig::Load(const std::filesystem::path& file) {
    ServicesConfig config;
    if (const std::optional<nlohmann::json> document = ReadDocument(file)) {
        const SettingsReader read(*document, file.string());
        read.Text("/ads/sdkKey", config.adSdkKey);
        read.Text("/ads/rewardedAdUnitId", config.rewardedAdUnitId);
        read.Number("/ads/rewardedVideo/loadSeconds", config.rewardedVideo.loadSeconds);
        read.Number("/ads/rewardedVideo/failureRate", config.rewardedVideo.failureRate);
        read.Number("/ads/rewardedVideo/videoSeconds", config.rewardedVideo.videoSeconds);
        read.Text("/secondAds/androidAppKey", config.secondAdsAndroidAppKey);
        read.Text("/secondAds/iosAppKey", config.secondAdsIosAppKey);
        read.Text("/attribution/devKey", config.attributionDevKey);
        read.Number("/analytics/remoteConfig/readySeconds", config.remoteConfig.readySeconds);
        read.TextMap("/analytics/remoteConfig/values", config.remoteConfig.values);
    }
    // These follow the file reads, which would otherwise write over the environment's values, and
    // come before CheckForms so that it judges the final ones. They also run when no document
    // could be read, so the keys can come from the environment alone.
    Override(config.adSdkKey, kAdSdkKeyVariable);
    Override(config.rewardedAdUnitId, kAdUnitIdVariable);
    Override(config.attributionDevKey, kAttributionDevKeyVariable);
    Override(config.secondAdsAndroidAppKey, kSecondAdsAndroidKeyVariable);
    Override(config.secondAdsIosAppKey, kSecondAdsIosKeyVariable);
    CheckForms(config);
    return config;
}

// The reference points into the shared setting: SetCurrent changes what it shows, and ResetCurrent
// ends the object's life, so do not hold it across a reset.
const ServicesConfig& ServicesConfig::Current() {
    std::optional<ServicesConfig>& current = CurrentSetting();
    if (!current) current = Load(DataManager::ConfigFolder() / "services.json");
    return *current;
}

void ServicesConfig::SetCurrent(ServicesConfig config) { CurrentSetting() = std::move(config); }

void ServicesConfig::ResetCurrent() { CurrentSetting().reset(); }
