// Plays every level of both lists with the autoplay over a number of seeds
// and writes what came of it:
//   level_report --seeds 3 --jobs 6 --out report/
// report/level_report.md  a table per list: win rate, mean crowd at the merge
//                         line, mean gold and the difficulty of each level;
// report/level_report.png the difficulty along each list, NORMAL in blue and
//                         HARD in red, bonus levels as squares.
// Each play is a fresh save in a folder of its own:
//   crowdrun --headless --autoplay --mode M --level N --levels 1 --seed S --frames 36000
// so one ended level is one attempt (a loss the autoplay revives goes on).

#include "game/levels/LevelDocument.h"
#include "game/levels/MapAssetDocument.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

struct Attempt {
    bool ended = false;
    bool won = false;
    int crowd = 0;  // at the merge line (at the end line on a bonus level); 0 if the crowd died on the road
    int gold = 0;
};

struct LevelRow {
    std::string mode;
    int levelId = 0;
    std::string file;
    bool bonus = false;
    int offered = 1;  // the first member and every grey runner
    std::vector<Attempt> attempts;

    int Wins() const {
        return static_cast<int>(std::count_if(attempts.begin(), attempts.end(), [](const Attempt& a) { return a.won; }));
    }
    // Mean over the attempts whose crowd reached the line; nothing if none did.
    std::optional<float> MeanCrowd() const {
        int reached = 0, sum = 0;
        for (const Attempt& a : attempts)
            if (a.crowd > 0) ++reached, sum += a.crowd;
        if (reached == 0) return std::nullopt;
        return static_cast<float>(sum) / static_cast<float>(reached);
    }
    float MeanGold() const {
        int sum = 0;
        for (const Attempt& a : attempts) sum += a.gold;
        return attempts.empty() ? 0.0f : static_cast<float>(sum) / static_cast<float>(attempts.size());
    }
    // The share of the crowd the level could give that did not reach the
    // line, a lost attempt counting as all of it: 0 for a walk, 1 for a wall.
    float Difficulty() const {
        float sum = 0.0f;
        for (const Attempt& a : attempts)
            sum += a.won ? 1.0f - std::min(1.0f, static_cast<float>(a.crowd) / static_cast<float>(offered)) : 1.0f;
        return attempts.empty() ? 1.0f : sum / static_cast<float>(attempts.size());
    }
};

int Field(const std::string& line, const std::string& name) {
    std::smatch m;
    const std::regex field(name + R"(=([+-]?\d+))");
    return std::regex_search(line, m, field) ? std::stoi(m[1]) : 0;
}

Attempt Play(const std::filesystem::path& binary, const std::string& mode, int levelId, int seed,
             const std::filesystem::path& saveDir) {
    std::filesystem::remove_all(saveDir);
    // The frame cap (ten minutes of play) ends a game that never ends its level; it counts as lost.
    const std::string command = fmt::format("'{}' --headless --autoplay --mode {} --level {} --levels 1 --seed {} "
                                            "--frames 36000 --save-dir '{}' 2>/dev/null",
                                            binary.string(), mode, levelId, seed, saveDir.string());
    Attempt attempt;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return attempt;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out)) {
        const std::string line(buffer);
        if (line.rfind("level ", 0) != 0) continue;
        attempt.ended = true;
        attempt.won = line.find(" won ") != std::string::npos;
        attempt.crowd = Field(line, "crowd");
        attempt.gold = Field(line, "gold");
    }
    pclose(out);
    std::filesystem::remove_all(saveDir);
    return attempt;
}

std::vector<LevelRow> ReadLists(const std::filesystem::path& folder, std::vector<std::string>& faults) {
    std::vector<LevelRow> rows;
    for (std::string_view mode : MapAssetDocument::kModes) {
        std::optional<MapAssetDocument> list = MapAssetDocument::Load(folder / MapAssetDocument::FileName(mode), faults);
        if (!list) continue;
        for (std::size_t i = 0; i < list->levelsList.size(); ++i) {
            LevelRow row;
            row.mode = std::string(mode);
            row.levelId = static_cast<int>(i) + 1;
            row.file = list->levelsList[i];
            if (std::optional<LevelDocument> level = LevelDocument::Load(folder / row.file, faults)) {
                row.bonus = level->isBonusLevel;
                row.offered = 1 + static_cast<int>(level->mapEntity.entityTempTFList.size());
            }
            rows.push_back(row);
        }
    }
    return rows;
}

void PlayAll(std::vector<LevelRow>& rows, const std::filesystem::path& binary, int seeds, int jobs) {
    struct Job {
        std::size_t row;
        int seed;
    };
    std::vector<Job> queue;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].attempts.resize(static_cast<std::size_t>(seeds));
        for (int s = 1; s <= seeds; ++s) queue.push_back({r, s});
    }
    std::atomic<std::size_t> next{0};
    const std::filesystem::path saves = std::filesystem::temp_directory_path() /
                                        fmt::format("crowdrun_level_report_{}", static_cast<long>(::getpid()));
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w) {
        workers.emplace_back([&, w] {
            for (std::size_t j; (j = next++) < queue.size();) {
                LevelRow& row = rows[queue[j].row];
                row.attempts[static_cast<std::size_t>(queue[j].seed - 1)] =
                    Play(binary, row.mode, row.levelId, queue[j].seed, saves / std::to_string(w));
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::filesystem::remove_all(saves);
}

std::string Table(const std::vector<LevelRow>& rows, int seeds) {
    std::string text = fmt::format("# Level report: the autoplay over {} seeds per level\n", seeds);
    std::string mode;
    for (const LevelRow& row : rows) {
        if (row.mode != mode) {
            mode = row.mode;
            text += fmt::format("\n## {}\n\n| level | file | offered | wins | mean crowd at the line | mean gold | "
                                "difficulty |\n|---:|---|---:|---:|---:|---:|---:|\n",
                                mode);
        }
        const std::optional<float> crowd = row.MeanCrowd();
        text += fmt::format("| {}{} | {} | {} | {}/{} | {} | {:.0f} | {:.2f} |\n", row.levelId, row.bonus ? " bonus" : "",
                            row.file, row.offered, row.Wins(), row.attempts.size(),
                            crowd ? fmt::format("{:.1f}", *crowd) : std::string("-"), row.MeanGold(),
                            row.Difficulty());
    }
    return text;
}

// A picture in RGB, drawn point by point.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 3, 255) {}

    void Dot(int x, int y, std::array<unsigned char, 3> colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::copy(colour.begin(), colour.end(), pixels_.begin() + (static_cast<std::ptrdiff_t>(y) * width_ + x) * 3);
    }
    void Box(int x0, int y0, int x1, int y1, std::array<unsigned char, 3> colour) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Dot(x, y, colour);
    }
    void Line(float x0, float y0, float x1, float y1, int thickness, std::array<unsigned char, 3> colour) {
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * f));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * f));
            Box(x - thickness / 2, y - thickness / 2, x + thickness / 2, y + thickness / 2, colour);
        }
    }
    bool Write(const std::filesystem::path& path) const {
        return stbi_write_png(path.string().c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
    }

private:
    int width_, height_;
    std::vector<unsigned char> pixels_;
};

// Difficulty 0 at the bottom to 1 at the top, one column per level id;
// grey grid lines every quarter and every fifth level.
bool Chart(const std::vector<LevelRow>& rows, const std::filesystem::path& path) {
    constexpr int kWidth = 960, kHeight = 540, kLeft = 60, kRight = 30, kTop = 30, kBottom = 50;
    constexpr std::array<unsigned char, 3> kGrid{220, 220, 220}, kAxis{60, 60, 60};
    const std::array<std::array<unsigned char, 3>, 2> colours{{{40, 90, 220}, {220, 50, 40}}};
    int levels = 1;
    for (const LevelRow& row : rows) levels = std::max(levels, row.levelId);
    Canvas canvas(kWidth, kHeight);
    const auto px = [&](int levelId) {
        return kLeft + static_cast<float>(levelId - 1) * (kWidth - kLeft - kRight) / static_cast<float>(std::max(1, levels - 1));
    };
    const auto py = [&](float difficulty) { return kHeight - kBottom - difficulty * (kHeight - kTop - kBottom); };
    for (int q = 0; q <= 4; ++q) canvas.Line(kLeft, py(q * 0.25f), kWidth - kRight, py(q * 0.25f), 1, kGrid);
    for (int id = 5; id <= levels; id += 5) canvas.Line(px(id), py(0.0f), px(id), py(1.0f), 1, kGrid);
    canvas.Line(kLeft, py(0.0f), kWidth - kRight, py(0.0f), 2, kAxis);
    canvas.Line(kLeft, py(0.0f), kLeft, py(1.0f), 2, kAxis);
    for (int id = 1; id <= levels; ++id) canvas.Line(px(id), py(0.0f), px(id), py(0.0f) + (id % 5 ? 5.0f : 10.0f), 2, kAxis);
    for (std::size_t m = 0; m < MapAssetDocument::kModes.size(); ++m) {
        const std::string_view mode = MapAssetDocument::kModes[m];
        const LevelRow* last = nullptr;
        for (const LevelRow& row : rows) {
            if (row.mode != mode) continue;
            if (last) canvas.Line(px(last->levelId), py(last->Difficulty()), px(row.levelId), py(row.Difficulty()), 3, colours[m]);
            last = &row;
        }
        for (const LevelRow& row : rows) {
            if (row.mode != mode) continue;
            const int x = static_cast<int>(px(row.levelId)), y = static_cast<int>(py(row.Difficulty()));
            canvas.Box(x - 5, y - 5, x + 5, y + 5, colours[m]);
            if (row.bonus) canvas.Box(x - 3, y - 3, x + 3, y + 3, {255, 255, 255});  // hollow: a bonus level
        }
        // Legend: a swatch per mode at the top left, NORMAL first.
        canvas.Box(kLeft + 20 + static_cast<int>(m) * 40, 8, kLeft + 50 + static_cast<int>(m) * 40, 16, colours[m]);
    }
    return canvas.Write(path);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays every level with the autoplay and reports win rate, crowd, gold and difficulty"};
    std::filesystem::path folder = std::filesystem::path(CROWDRUN_CONTENT_DIR) / "levels";
    std::filesystem::path binary = CROWDRUN_BINARY;
    std::filesystem::path out = ".";
    int seeds = 3;
    int jobs = 4;
    app.add_option("--dir", folder, "folder of level files and map assets")->capture_default_str();
    app.add_option("--binary", binary, "the game program")->capture_default_str();
    app.add_option("--seeds", seeds, "attempts per level, seeds 1..N")->check(CLI::Range(1, 100))->capture_default_str();
    app.add_option("--jobs", jobs, "games played at once")->check(CLI::Range(1, 64))->capture_default_str();
    app.add_option("--out", out, "folder that receives level_report.md and level_report.png")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> faults;
    std::vector<LevelRow> rows = ReadLists(folder, faults);
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (rows.empty()) return 1;
    PlayAll(rows, binary, seeds, jobs);

    std::error_code error;
    std::filesystem::create_directories(out, error);
    const std::string table = Table(rows, seeds);
    std::ofstream(out / "level_report.md", std::ios::binary | std::ios::trunc) << table;
    std::fputs(table.c_str(), stdout);
    if (!Chart(rows, out / "level_report.png")) {
        std::fprintf(stderr, "cannot write %s\n", (out / "level_report.png").string().c_str());
        return 1;
    }
    const bool unfinished = std::any_of(rows.begin(), rows.end(), [](const LevelRow& row) {
        return std::none_of(row.attempts.begin(), row.attempts.end(), [](const Attempt& a) { return a.ended; });
    });
    if (unfinished) std::fprintf(stderr, "some levels never ended: is %s the game?\n", binary.string().c_str());
    return unfinished ? 1 : 0;
}
