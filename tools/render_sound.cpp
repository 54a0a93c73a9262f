// Renders a sound from content/sounds to a WAV file, to listen to a recipe while writing it:
//   render_sound music/skyward skyward.wav
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>

#include "platform/audio/AudioClips.h"
#include "platform/audio/WavFile.h"
#include "platform/content/ContentModule.h"
#include "platform/core/Engine.h"

int main(int argc, char** argv) {
    CLI::App app{"Renders a sound (recipe or WAV) to a 16-bit WAV file."};
    std::string name;
    std::string output;
    sky::ContentSettings settings;
    settings.dataDirectory = std::filesystem::temp_directory_path();  // nothing is saved
    app.add_option("name", name, "Sound name below the sounds folder, e.g. drop#2")->required();
    app.add_option("output", output, "WAV file to write")->required();
    app.add_option("--content", settings.contentRoot, "The content folder")
        ->check(CLI::ExistingDirectory);
    // Returns from main right here when the arguments are wrong or help was asked for, so nothing
    // below runs without a name and an output.
    CLI11_PARSE(app, argc, argv);

    sky::Engine engine;
    // Load takes just a name and no engine, so the content module has to be added before the call.
    engine.AddModule(std::make_unique<sky::ContentModule>(settings));
    const auto clip = sky::AudioClips::Load(name);
    if (!clip) return 1;
    sky::PcmData pcm;
    pcm.sampleRate = clip->sampleRate();
    pcm.channels = clip->channels();
    // Frames count once for all channels, so 100 frames in 2 channels copy 200 samples.
    pcm.samples.assign(clip->samples(), clip->samples() + clip->frames() * clip->channels());
    const std::vector<uint8_t> bytes = sky::WavFile::Encode(pcm);
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // This also catches a file that could not be opened, since the stream keeps its failed state
    // through the write.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s: %.2f s, %d channel(s)\n", name.c_str(), clip->length(), clip->channels());
    return 0;
}
