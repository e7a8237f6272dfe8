/*
 * Builds the sound table once, on first use, from a list of bare ids plus short side lists that
 * mark the exceptions: exclusive, looping or quieter sounds. Rows and the key index live together
 * in one function-local static, which Dic, Find and WithPrefix share. Callers get references or
 * pointers straight into that table, and these stay valid because it is const and is not rebuilt.
 */
#include "game/sound/SoundTemplate.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Every key of the table, in table order, without its "Common:" prefix.
const char* const kKeys[] = {
    "button", "BG", "win", "fail", "close", "girlcry", "vomit", "scream", "MC_run", "MC_surprise", "exclamation",
    "gun", "MC_think", "pen", "glasses", "scan", "scan2", "correct", "motor_on", "motor_run", "jeep", "erase",
    "friction", "MC_yeah", "crash", "pan", "cat", "drop", "grounddoor", "MC_scream", "dropin", "swim", "water",
    "door", "electric", "dogbite", "gold", "lock", "projection", "MC_walk", "button2", "sweep", "clock",
    "wooddoor", "shower", "smile", "Fatcrash", "soul", "falldown", "helicopter", "sand", "torch", "fire",
    "stonedoor", "knife", "boom", "pad", "roller", "hook_roll", "hook_knock", "love", "goldfly", "get", "0504_gun",
    "zha", "yun", "falldown2", "fly", "001_fireball", "001_laser", "002_punch", "002_dizzy", "003_big",
    "003_whoosh", "004_sprinkle", "005_opendoor", "005_closedoor", "005_elevator", "006_door", "007_whoosh",
    "007_gun", "009_rebound", "010_quilt", "013_portal", "014_knife", "015_money", "016_flowers", "018_water",
    "019_earthquake", "022_eat", "022_fire", "023_migic", "023_puch", "027_knife", "024_wind", "024_hit",
    "025_Manholecover", "027_transformation", "027_footstep", "027_hit", "028_tv", "028_electric", "031_hit",
    "032_pomen", "032_whoosh", "032_laser", "033_chain", "033_Freefrom", "034_cage", "034_TNT", "035_punchdoor",
    "038_fillip", "040_door", "040_connection", "040_gas", "040_energy", "040_Irongate", "040_hit", "003_launch",
    "014_hit", "laser", "beach_run", "beach_walk",
};

// Sounds that are not started again while their previous play still sounds.
const char* const kSelfExclusive[] = {"erase", "sand", "stonedoor", "roller", "get"};

// Sounds whose row gets IsLoop. Ids are matched whole, so "scan" here does not make "scan2" loop.
const char* const kLooping[] = {"BG",       "MC_run",   "scan",      "motor_run", "water",
                                "MC_walk",  "sweep",    "shower",    "helicopter", "hook_roll",
                                "001_laser", "018_water", "040_energy", "beach_run", "beach_walk"};

struct Quiet {
    const char* id;
    float volume;
};
// Ids missing here keep the default Volume of 1.
const Quiet kVolumes[] = {{"BG", 0.5f}, {"close", 0.5f}, {"cat", 0.5f}, {"lock", 0.5f}, {"button2", 0.6f}, {"goldfly", 0.3f}};

template <typename List>
bool Listed(const List& list, std::string_view id) {
    // Since id is a string_view, == compares the characters; two const char* would compare
    // addresses.
    return std::any_of(std::begin(list), std::end(list), [&](const char* k) { return id == k; });
}

struct Table {
    std::vector<SoundTemplate> rows;
    // A key's text must neither move nor change once it is indexed, or the lookup would read dead
    // memory.
    std::unordered_map<std::string_view, std::size_t> index;  // views into rows[i].key

    Table() {
        rows.reserve(std::size(kKeys));
        for (const char* id : kKeys) {
            SoundTemplate row;
            row.key = std::string("Common:") + id;
            const std::string_view name(id);
            // "falldown2" plays the clip of "falldown" but stays a separate key: the lists below
            // are searched by the id, not by the clip name.
            row.Name = name == "falldown2" ? "falldown" : name == "005_closedoor" ? "" : std::string(name);
            // The mutex holds the row's own full key, prefix included, so "erase" gets
            // "Common:erase" and blocks only itself.
            if (Listed(kSelfExclusive, name)) row.MutexSoundID = row.key;
            row.IsLoop = Listed(kLooping, name);
            for (const Quiet& q : kVolumes)
                if (name == q.id) row.Volume = q.volume;
            rows.push_back(std::move(row));
        }
        // Indexed only after the last push_back: moving a row can move the characters of a short
        // key, which would leave earlier views dangling. If an id were listed twice, emplace would
        // keep the first row.
        for (std::size_t i = 0; i < rows.size(); ++i) index.emplace(rows[i].key, i);
    }

    static const Table& Get() {
        static const Table table;
        return table;
    }
};

}  // namespace

const std::vector<SoundTemplate>& SoundTemplate::Dic() { return Table::Get().rows; }

const SoundTemplate* SoundTemplate::Find(std::string_view key) {
    const Table& t = Table::Get();
    auto it = t.index.find(key);
    return it == t.index.end() ? nullptr : &t.rows[it->second];
}

// Backs Lis, which ends each part with ':'. An empty prefix, from Lis() without keys, matches
// every row.
std::vector<const SoundTemplate*> SoundTemplate::WithPrefix(const std::string& prefix) {
    std::vector<const SoundTemplate*> out;
    for (const SoundTemplate& row : Dic()) {
        // The added colon makes parts match whole: the prefix "Common:button:" finds
        // "Common:button" but not "Common:button2", and a full key still matches itself.
        const std::string withColon = row.key + ':';
        if (withColon.compare(0, prefix.size(), prefix) == 0) out.push_back(&row);
    }
    return out;
}
