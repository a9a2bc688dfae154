#pragma once
// The data model with its saves in a fresh storage folder of the test's own, a stand-in floor,
// and the save service forgotten before and after.
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

#include "DataFixture.h"
#include "game/data/Data.h"
#include "game/data/DataFloor.h"
#include "tests/game/data/FakeDataFloor.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FileWriter.h"

class SaveFixture : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        storage = ::testing::TempDir() + "glv-saves-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::system(("rm -rf '" + storage + "'").c_str());
        media::FakeMediaModule::get().returns("media_native_filesystem_get_special_dir", runtime::Value(storage));
        floor = std::make_shared<FakeDataFloor>();
        game::DataFloor::install(floor);
        game::Data::reset_();
        game::GameData::currentSlot = -1;
        game::GameData::firstPlay = false;
    }

    void TearDown() override {
        game::Data::reset_();
        game::DataFloor::install(nullptr);
        game::GameData::currentSlot = -1;
        game::GameData::newGamePlusNum = 0;
        game::GameData::fps60 = true;
        std::system(("rm -rf '" + storage + "'").c_str());
        DataFixture::TearDown();
    }

    std::string file(const std::string& name) const { return storage + "//" + name + ".sol"; }
    // The folder as it is once the saves made so far are written (the game's own reads wait so).
    bool exists(const std::string& name) const {
        sys::FileWriter::get().waitFor();
        return sys::FileSystem::exists(file(name));
    }
    std::string read(const std::string& name) const {
        sys::FileWriter::get().waitFor();
        return sys::FileSystem::readFile(file(name)).value_or("");
    }
    void write(const std::string& name, const std::string& text) const {
        sys::FileWriter::get().waitFor();
        if (!sys::FileSystem::exists(storage)) sys::FileSystem::createDirectory(storage);
        sys::FileSystem::writeFileAtomic(file(name), text);
    }
    // The entry as a fresh start reads it.
    static runtime::Value entry(const std::string& name) {
        auto save = runtime::make<engine::EngSave>();
        save->bind(name);
        return runtime::Value(save->data);
    }

    // A fresh process up to the save loader: defaults, then the saves.
    static void restart() {
        using game::GameData;
        game::Data::reset_();
        GameData::currentSlot = -1;
        GameData::initializeStaticStuff();
        GameData::initializeGameStuff();
        GameData::clearAllGameData();
        game::Data::loadSaveData();
    }

    std::string storage;
    std::shared_ptr<FakeDataFloor> floor;
};
