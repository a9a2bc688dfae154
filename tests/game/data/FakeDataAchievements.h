/*
 * Writes each of the three reports by name into a recorder: its own by default, or one passed in,
 * which must then outlive the fake.
 */
#pragma once
// The tests' one recording fake of the achievement reports.
#include "DataRecorder.h"
#include "game/data/DataAchievements.h"

class FakeDataAchievements : public game::DataAchievements {
public:
    FakeDataAchievements() : r(own) {}
    explicit FakeDataAchievements(DataRecorder& recorder) : r(recorder) {}
    void submitLevel() override { r.record("submitLevel"); }
    void submitEscapedWithArtifact() override { r.record("submitEscaped"); }
    void submitSecretRoomsFound() override { r.record("submitSecretRooms"); }

    DataRecorder own;
    DataRecorder& r;
};
