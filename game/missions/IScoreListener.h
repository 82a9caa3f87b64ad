#pragma once
// Receiver of the points that missions hand out on success.
namespace Quellmar::MissionSystem {

class IScoreListener {
  public:
    virtual ~IScoreListener() = default;
    // Adds points to a running total.
    virtual void AddScore(int score) = 0;
};

}  // namespace Quellmar::MissionSystem
