// Writes the alert tones as short 16-bit mono PCM WAV files into the folder given as the only
// argument. Each tone has its own notes, so every file is distinct; nothing is downloaded.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 22050;
constexpr double pi = 3.14159265358979323846;

struct Note
{
    double frequency; // Hz, 0 for a rest
    double seconds;
};

struct Tone
{
    const char* fileName;
    std::vector<Note> notes;
    double brightness; // weight of the second harmonic, gives each tone its own colour
};

void putLe(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::vector<std::int16_t> render(const Tone& tone)
{
    std::vector<std::int16_t> samples;
    for (const Note& note : tone.notes) {
        const int count = static_cast<int>(note.seconds * sampleRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            // A short attack and an exponential decay keep the clicks out.
            const double envelope = std::min(1.0, t / 0.01) * std::exp(-3.0 * t / note.seconds);
            double value = 0.0;
            if (note.frequency > 0.0) {
                value =
                    std::sin(2.0 * pi * note.frequency * t) + tone.brightness * std::sin(4.0 * pi * note.frequency * t);
                value /= 1.0 + tone.brightness;
            }
            samples.push_back(static_cast<std::int16_t>(value * envelope * 0.7 * 32767.0));
        }
    }
    return samples;
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    putLe(out, 16, 4);             // size of the format chunk
    putLe(out, 1, 2);              // PCM
    putLe(out, 1, 2);              // mono
    putLe(out, sampleRate, 4);     // samples per second
    putLe(out, sampleRate * 2, 4); // bytes per second
    putLe(out, 2, 2);              // bytes per frame
    putLe(out, 16, 2);             // bits per sample
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (std::int16_t sample : samples)
        putLe(out, static_cast<std::uint16_t>(sample), 2);
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tones OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<Tone> tones = {
        {"new_order", {{880, 0.18}, {1175, 0.18}, {1568, 0.30}}, 0.2},
        {"new_order_bell", {{1319, 0.6}}, 0.5},
        {"new_order_chime", {{1047, 0.2}, {1319, 0.2}, {1568, 0.2}, {2093, 0.3}}, 0.1},
        {"new_order_marimba", {{523, 0.12}, {659, 0.12}, {784, 0.12}, {659, 0.12}, {1047, 0.25}}, 0.05},
        {"new_order_pulse", {{1000, 0.08}, {0, 0.06}, {1000, 0.08}, {0, 0.06}, {1000, 0.08}}, 0.0},
        {"new_order_horn", {{392, 0.25}, {0, 0.05}, {392, 0.4}}, 0.8},
        {"reminder", {{740, 0.15}, {988, 0.25}}, 0.2},
        {"cancelled", {{784, 0.2}, {622, 0.2}, {494, 0.35}}, 0.3},
        {"late", {{659, 0.12}, {0, 0.05}, {659, 0.12}, {0, 0.05}, {659, 0.12}}, 0.4},
        {"scheduled", {{587, 0.2}, {880, 0.3}}, 0.1},
        {"connection_lost", {{440, 0.25}, {330, 0.4}}, 0.6},
        {"driver_arrived", {{988, 0.12}, {1319, 0.12}, {988, 0.12}, {1319, 0.2}}, 0.15},
    };
    for (const Tone& tone : tones) {
        const std::string path = folder + "/" + tone.fileName + ".wav";
        if (!writeWav(path, render(tone))) {
            std::fprintf(stderr, "make_tones: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
