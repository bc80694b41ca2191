#pragma once

// Where the friction zone ends. The calculation runs down to the bottom of
// the last layer it is given; a strategy gives it the layers above the
// neutral point. With the point given by the user that is the table as typed;
// a window that finds the point from the bearing stratum cuts the table there.

#include <QList>

#include "friction/friction_engine.h"

namespace korvane::friction {

class NeutralPoint {
 public:
  virtual ~NeutralPoint() = default;
  // The input with its layer table ending at the neutral point.
  virtual FrictionInput aboveNeutralPoint(FrictionInput in) const = 0;
};

// The user lists the layers down to the neutral point: nothing to cut.
class GivenNeutralPoint : public NeutralPoint {
 public:
  FrictionInput aboveNeutralPoint(FrictionInput in) const override { return in; }
};

// Table 5.4.4-2: the point lies at ln = ratio·l0 below the pile top (or the
// ground), l0 reaching down to the bearing stratum under the last layer.
class BearingStratumNeutralPoint : public NeutralPoint {
 public:
  explicit BearingStratumNeutralPoint(QString ratio) : ratio_(std::move(ratio)) {}
  FrictionInput aboveNeutralPoint(FrictionInput in) const override {
    in.ratio = ratio_;
    return in;
  }

 private:
  QString ratio_;
};

}  // namespace korvane::friction
