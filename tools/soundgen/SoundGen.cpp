// Synthesises the game's sound clips (short, soft, each with its own shape) and
// writes them as 16-bit mono WAV files under assets/sounds/, together with the
// "sound" table that maps the clip names the game plays to their files.
//
//   soundgen [assets-folder]     (default: ./assets)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Builds each sound as a list of doubles, then scales it and writes it to disk. main walks the
// table from Clips(), calls each recipe, and passes the result through Normalize and then
// WriteWav, adding one table row per clip. Recipes layer sounds with Tone, Swoosh and the
// Tone-based Bell and Knock; these add into the buffer and lengthen it when needed, so layers may
// overlap and come in any order. Gains inside a recipe matter only relative to each other, because
// Normalize sets the final level.
constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

using Buffer = std::vector<double>;

// A deterministic noise source, so every run writes the same bytes.
struct Noise {
    // Must not be zero: the shifts and XORs in Next() would then return zero forever.
    uint32_t state = 0x9E3779B9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to the range from -1 up to just under 1; a state of 0x80000000
        // gives 0.
        return double(state) / 2147483648.0 - 1.0;
    }
};

// Equal temperament: 12 steps double the frequency, so 12 gives 880 Hz and 3 about 523.25 Hz.
double NoteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Rounds down, so 0.09 s (1984.5 samples) gives 1984. Negative times become 0, since converting a
// negative double to size_t is undefined.
size_t Samples(double seconds) {
    return size_t(std::max(0.0, seconds) * kRate);
}

// Only ever grows the buffer, filling with silence, so a short layer added late cannot cut off a
// longer one.
void Ensure(Buffer& b, size_t n) {
    if (b.size() < n) {
        b.resize(n, 0.0);
    }
}

// A soft tone: sine with a touch of its octave, quick attack and an exponential tail.
void Tone(Buffer& b, double at, double hz, double seconds, double gain, double decay = 6.0,
          double hzEnd = 0.0, double bright = 0.25) {
    size_t start = Samples(at), n = Samples(seconds);
    Ensure(b, start + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // hzEnd of 0 means a steady pitch; otherwise the pitch moves linearly, so 1400 to 900
        // passes 1150 halfway.
        double f = hzEnd > 0 ? hz + (hzEnd - hz) * (t / seconds) : hz;
        // Phase is summed step by step because the pitch may change. Computing sin(2 * pi * f * t)
        // from the current f would make a slide overshoot its end pitch.
        phase += 2 * kPi * f / kRate;
        double attack = std::min(1.0, t / 0.004);
        // The exponential tail never reaches zero by itself, so the last 10 ms are also ramped
        // down to avoid a click.
        double release = std::min(1.0, (seconds - t) / 0.01);
        double env = attack * release * std::exp(-decay * t);
        b[start + i] +=
            gain * env * (std::sin(phase) + bright * std::sin(2 * phase) + 0.08 * std::sin(3 * phase));
    }
}

// A bell: inharmonic partials that die away at different speeds.
void Bell(Buffer& b, double at, double hz, double seconds, double gain) {
    // 2.76 and 5.4 are not whole multiples of the base pitch, which gives the metallic colour.
    // Higher partials get larger decay values, so the sound mellows as it rings.
    const double ratios[] = {1.0, 2.0, 2.76, 5.4};
    const double gains[] = {1.0, 0.5, 0.35, 0.15};
    const double decays[] = {5.0, 7.0, 10.0, 14.0};
    for (int k = 0; k < 4; ++k) {
        // A bright of 0 removes the octave from each partial, but Tone's fixed 0.08 third harmonic
        // remains.
        Tone(b, at, hz * ratios[k], seconds, gain * gains[k], decays[k], 0.0, 0.0);
    }
}

// Filtered noise burst (a swoosh or a rustle); cutoff moves from lo to hi.
void Swoosh(Buffer& b, double at, double seconds, double gain, double lo, double hi, Noise& noise) {
    size_t start = Samples(at), n = Samples(seconds);
    Ensure(b, start + n);
    double y = 0;
    for (size_t i = 0; i < n; ++i) {
        // Here t is the fraction of the burst from 0 to 1, not seconds as in Tone.
        double t = double(i) / n;
        double cutoff = lo + (hi - lo) * t;
        // One-pole low-pass coefficient: 2000 Hz gives about 0.43 and 6000 Hz about 0.82. The
        // larger it is, the closer y follows the raw noise and the brighter the sound.
        double a = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
        y += a * (noise.Next() - y);
        double env = std::sin(kPi * t);
        b[start + i] += gain * env * y;
    }
}

// A short knock: a pitch-dropping sine with a click, like tapping a wooden block.
void Knock(Buffer& b, double at, double hz, double gain) {
    // The body slides from 1.6 times hz down to hz, so 520 starts at 832 Hz. The decay of 45
    // leaves under 2% of the level after 0.09 s.
    Tone(b, at, hz * 1.6, 0.09, gain, 45.0, hz, 0.1);
    Tone(b, at, hz * 4.1, 0.02, gain * 0.3, 120.0, 0.0, 0.0);
}

void Normalize(Buffer& b, double peak) {
    double m = 0;
    for (double v : b) {
        m = std::max(m, std::abs(v));
    }
    // A silent or empty buffer has no peak to scale by, and dividing by it would fill the samples
    // with NaN.
    if (m > 0) {
        for (double& v : b) {
            v *= peak / m;
        }
    }
    // Short fades at both ends so no clip starts or stops with a click.
    size_t fade = std::min<size_t>(b.size() / 2, 64);
    // 64 samples are about 3 ms. Limiting the fade to half the length keeps the two ramps from
    // overlapping, and an empty buffer skips the loop, so the index from the end cannot wrap.
    for (size_t i = 0; i < fade; ++i) {
        double g = double(i) / double(fade);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

// Writes a 44-byte header and then the samples. Numbers are copied straight from memory, so the
// host must be little-endian, as WAV requires. If the file cannot be opened, the writes do nothing
// and the result is false.
bool WriteWav(const std::filesystem::path& path, const Buffer& b) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataBytes = uint32_t(b.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM; the next value is the channel count.
    u16(1);
    u16(1);
    u32(kRate);
    // Bytes per second, then bytes per sample frame; both must change if the channel count or
    // sample width does.
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (double v : b) {
        // Clamping first keeps an over-range sample from wrapping to the opposite sign. A peak of
        // 0.7 is stored as 22937.
        u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0))));
    }
    return bool(f);
}

struct Clip {
    const char* name;  // the clip name the game plays
    const char* file;  // under sounds/, without extension
    std::function<Buffer()> make;
};

// C major around A4 = 0: C5 = 3, E5 = 7, G5 = 10, C6 = 15.
Buffer Music() {
    // A gentle four-bar loop: soft pad chords, a plucked arpeggio and a light pulse.
    Buffer b;
    const double beat = 0.3;                                                       // 200 bpm eighths
    const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}};  // C, F, Am, G
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const int* c = chords[bar % 4];
        double t0 = bar * beat * 8;
        for (int k = 0; k < 3; ++k) {
            Tone(b, t0, NoteHz(c[k]), beat * 8, 0.06, 0.4, 0.0, 0.05);
        }
        Tone(b, t0, NoteHz(c[0] - 12), beat * 8, 0.10, 0.8, 0.0, 0.1);
        for (int s = 0; s < 8; ++s) {
            // Each pluck lasts one and a half steps and rings into the next. The last one ends at
            // 9.75 s, past the 9.6 s loop, and the final resize cuts it.
            Tone(b, t0 + s * beat, NoteHz(c[arp[s]] + 12), beat * 1.5, 0.10, 7.0, 0.0, 0.3);
        }
        // -1 marks a rest, so a real note of -1 would be silent; none of these chords produces
        // one.
        int melody[8] = {c[2] + 12, -1, c[1] + 12, c[2] + 12, -1, c[0] + 24, c[2] + 12, -1};
        for (int s = 0; s < 8; ++s) {
            // The first and third bars play only the first half of the melody, leaving a gap that
            // the other two bars fill.
            if (melody[s] != -1 && (bar % 2 == 1 || s < 4)) {
                Tone(b, t0 + s * beat, NoteHz(melody[s]), beat * 2, 0.05, 3.0, 0.0, 0.15);
            }
        }
    }
    b.resize(Samples(4 * 8 * beat));  // exactly the loop's length, so it repeats in time
    return b;
}

// The order here sets the IDs in the sound table, so inserting a clip in the middle renumbers
// those after it.
std::vector<Clip> Clips() {
    return {
        {"通用-背景音乐", "bg_music", Music},
        {"通用-点击（界面）", "ui_click",
         [] {
             Buffer b;
             Tone(b, 0, 1400, 0.06, 0.5, 60, 900, 0.1);
             return b;
         }},
        {"通用-奖励", "reward",
         [] {
             Buffer b;
             int notes[] = {3, 7, 10, 15, 19};
             for (int i = 0; i < 5; ++i) {
                 Bell(b, i * 0.07, NoteHz(notes[i]), 0.7, 0.3);
             }
             return b;
         }},
        {"通用-金币", "coin",
         [] {
             Buffer b;
             Tone(b, 0, NoteHz(14), 0.08, 0.4, 10, 0.0, 0.2);
             Tone(b, 0.07, NoteHz(19), 0.35, 0.4, 9, 0.0, 0.2);
             return b;
         }},
        {"3DTRX_星星收获", "star_collect",
         [] {
             Buffer b;
             Bell(b, 0, NoteHz(22), 0.35, 0.35);
             Bell(b, 0.05, NoteHz(27), 0.3, 0.25);
             return b;
         }},
        {"通用-开始", "level_start",
         [] {
             Buffer b;
             int notes[] = {3, 7, 10};
             for (int i = 0; i < 3; ++i) {
                 Tone(b, i * 0.1, NoteHz(notes[i]), 0.3, 0.35, 7);
             }
             Tone(b, 0.3, NoteHz(15), 0.5, 0.4, 5);
             return b;
         }},
        {"通用-成功过关", "level_win",
         [] {
             Buffer b;
             int notes[] = {3, 7, 10, 15};
             for (int i = 0; i < 4; ++i) {
                 Tone(b, i * 0.12, NoteHz(notes[i]), 0.35, 0.3, 5);
             }
             for (int n : {3, 7, 10, 15}) {
                 Tone(b, 0.5, NoteHz(n), 1.1, 0.22, 2.5);
             }
             Bell(b, 0.5, NoteHz(27), 0.9, 0.15);
             return b;
         }},
        {"通用-失败", "level_fail",
         [] {
             Buffer b;
             int notes[] = {7, 3, 0, -5};
             for (int i = 0; i < 4; ++i) {
                 // Each note sags by 2% as it sounds, the first from about 659 to 646 Hz.
                 Tone(b, i * 0.18, NoteHz(notes[i]), 0.4, 0.3, 4, NoteHz(notes[i]) * 0.98, 0.1);
             }
             return b;
         }},
        {"通用-复活", "revive",
         [] {
             Buffer b;
             Tone(b, 0, NoteHz(-2), 0.5, 0.35, 2.5, NoteHz(15), 0.2);
             Bell(b, 0.4, NoteHz(22), 0.6, 0.25);
             return b;
         }},
        {"通用-复活加时间", "add_time",
         [] {
             Buffer b;
             for (int i = 0; i < 3; ++i) {
                 // Knocks at 0, 0.12 and 0.24 s lead to the bell at 0.36, which lands on the
                 // fourth beat.
                 Knock(b, i * 0.12, 900, 0.35);
             }
             Bell(b, 0.36, NoteHz(19), 0.7, 0.3);
             return b;
         }},
        {"通用-成就1", "achievement",
         [] {
             Buffer b;
             for (int n : {10, 15, 19}) {
                 Bell(b, 0, NoteHz(n), 0.8, 0.22);
             }
             Tone(b, 0.12, NoteHz(22), 0.5, 0.15, 5);
             return b;
         }},
        {"3DTRX_选中", "tile_pick",
         [] {
             Buffer b;
             Knock(b, 0, 520, 0.6);
             return b;
         }},
        {"3DTRX_消除", "tile_match",
         [] {
             Buffer b;
             Noise noise;
             Swoosh(b, 0, 0.12, 0.25, 2000, 6000, noise);
             for (int n : {10, 15, 19}) {
                 Tone(b, 0.02, NoteHz(n), 0.3, 0.25, 9, 0.0, 0.3);
             }
             Bell(b, 0.06, NoteHz(27), 0.3, 0.15);
             return b;
         }},
        {"3DTRX_撤回", "undo",
         [] {
             Buffer b;
             Noise noise;
             Swoosh(b, 0, 0.22, 0.35, 3000, 600, noise);
             Tone(b, 0.02, NoteHz(10), 0.22, 0.25, 6, NoteHz(3), 0.1);
             return b;
         }},
        {"3DTRX_刷新洗牌", "shuffle",
         [] {
             Buffer b;
             Noise noise;
             for (int i = 0; i < 4; ++i) {
                 // The bursts share one noise source, so each gets different noise; a new Noise
                 // per burst would repeat the same one.
                 Swoosh(b, i * 0.045, 0.05, 0.3, 1500, 5000, noise);
             }
             return b;
         }},
        {"3DTRX_警报", "alarm",
         [] {
             Buffer b;
             for (int i = 0; i < 4; ++i) {
                 // Each tone lasts 0.14 s of a 0.16 s step, leaving 20 ms of silence between the
                 // two pitches.
                 Tone(b, i * 0.16, i % 2 == 0 ? 880 : 660, 0.14, 0.3, 3, 0.0, 0.5);
             }
             return b;
         }},
        {"3DTRX_胜利星星", "victory_stars",
         [] {
             Buffer b;
             for (int i = 0; i < 3; ++i) {
                 Bell(b, i * 0.25, NoteHz(15 + i * 4), 0.6, 0.3);
                 Tone(b, i * 0.25, NoteHz(3 + i * 4), 0.3, 0.2, 6);
             }
             return b;
         }},
        {"3DTRX_胜利欢呼", "victory_cheer",
         [] {
             Buffer b;
             Noise noise;
             // The noise swells to its loudest at 0.6 s, exactly where the closing chord enters.
             Swoosh(b, 0, 1.2, 0.25, 700, 1800, noise);
             int notes[] = {3, 7, 10, 15, 10, 15};
             for (int i = 0; i < 6; ++i) {
                 Tone(b, i * 0.1, NoteHz(notes[i]), 0.3, 0.22, 6, 0.0, 0.35);
             }
             for (int n : {3, 7, 10, 15}) {
                 Tone(b, 0.6, NoteHz(n), 0.7, 0.15, 3);
             }
             return b;
         }},
        {"3DTRX_结束金猪", "piggy_coin",
         [] {
             Buffer b;
             Bell(b, 0, NoteHz(24), 0.25, 0.3);
             Knock(b, 0.05, 1300, 0.2);
             Bell(b, 0.1, NoteHz(20), 0.3, 0.25);
             return b;
         }},
        {"3DTRX_提示", "hint",
         [] {
             Buffer b;
             for (int i = 0; i < 4; ++i) {
                 Bell(b, i * 0.06, NoteHz(19 + i * 3), 0.4, 0.2);
             }
             return b;
         }},
    };
}

}  // namespace

// Returns 0 on success or for help, 1 when a clip cannot be written and 2 for wrong arguments.
int main(int argc, char** argv) {
    // One optional argument: the assets folder to write into. Anything that looks like
    // an option gets the usage instead of being taken for a folder name.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        bool help = argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
        std::fprintf(help ? stdout : stderr,
                     "usage: soundgen [ASSETS_DIR]\nwrites the sound clips and the sound table under "
                     "ASSETS_DIR (default: assets)\n");
        return help ? 0 : 2;
    }
    namespace fs = std::filesystem;
    fs::path assets = argc > 1 ? argv[1] : "assets";
    // Opening an output stream does not create folders, so both must exist before the first write.
    fs::create_directories(assets / "sounds");
    fs::create_directories(assets / "cfg");
    std::string table = "编号\t名称\t路径\nID\tName\tURL\n";
    int id = 1;
    for (const Clip& c : Clips()) {
        Buffer b = c.make();
        // The looping music peaks lower than the effects, so they stand out over it.
        Normalize(b, std::string(c.file) == "bg_music" ? 0.5 : 0.7);
        fs::path out = assets / "sounds" / (std::string(c.file) + ".wav");
        // Stopping here leaves any existing sound table untouched, though clips written earlier in
        // the run have already been replaced.
        if (!WriteWav(out, b)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf("%-28s %-16s %.2f s\n", c.name, c.file, double(b.size()) / kRate);
        // The path is relative to the assets folder and has no extension, as in "sounds/coin".
        table += std::to_string(id++) + "\t" + c.name + "\tsounds/" + c.file + "\n";
    }
    std::ofstream(assets / "cfg" / "sound.txt", std::ios::binary) << table;
    return 0;
}
