#pragma once

#include <iosfwd>

class CrowdRunController;

// Watches the lane race and writes one line per ended stage and a closing
// summary, e.g.
//   race stage 2 won alive=5 target=5 gems=+20 time=41.0s
// A stage has ended when its result card shows: a loss that is revived is
// not an end. Polled once a frame.
class RaceReport {
public:
    explicit RaceReport(std::ostream& out) : out_(out) {}

    void Update();
    int stagesEnded() const { return stagesEnded_; }
    void PrintSummary();

private:
    std::ostream& out_;
    const CrowdRunController* watched_ = nullptr;
    bool reported_ = false;
    int gemsAtStart_ = 0;
    double startedAt_ = 0.0;
    int stagesEnded_ = 0;
    int won_ = 0;
    int gems_ = 0;
};
