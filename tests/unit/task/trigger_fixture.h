// Quote and tick records of the default market data set, packed as the host
// hands them over, for the volume trigger and the session check.
#pragma once

#include <string>
#include <vector>

#include "sim/libs/brennic_sim.h"
#include "task_fixture.h"

namespace task_test {

class TriggerFixture : public TaskFixture {
protected:
    CheckResult Check(const TickSpec& t) { return CheckTick(t); }
    CheckResult Check(int nVol52, int nVol51 = 0) { return Check(VolumeTick(nVol52, nVol51)); }
    int LotsInOrders() const {
        int n = 0;
        for (const Pending& p : PendingOrders()) n += p.nQty;
        return n;
    }
};

}  // namespace task_test
