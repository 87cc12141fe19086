#pragma once
// Load jobs: one resource file each, queued by the loading script and run one per two
// frames by the loading screen.
#include <memory>
#include <string>

#include "engine/fs/path_record.h"

class cLoadData
{
  public:
    explicit cLoadData(const std::string& path) : path(path) {}
    virtual ~cLoadData() = default;
    cLoadData(const cLoadData&) = delete;
    cLoadData& operator=(const cLoadData&) = delete;

    virtual void Load() {}

    kiln::PathRecord path;
};

// The jobs with one int setting of their own (the texture's deferred flag, the sound's
// playback limit) share the setter.
class cLoadFlagData : public cLoadData
{
  public:
    cLoadFlagData(const std::string& path, int flag) : cLoadData(path), flag(flag) {}
    virtual void SetFlag(int value) { flag = value; }

    int flag;
};

// A texture into the texture registry; deferred (flag 1) only registers it.
class cLoadTexture : public cLoadFlagData
{
  public:
    cLoadTexture(const std::string& path, int deferred) : cLoadFlagData(path, deferred) {}
    void Load() override;
};

// A sample into the sound manager, with its limit of simultaneous playbacks (flag).
class cLoadSound : public cLoadFlagData
{
  public:
    explicit cLoadSound(const std::string& path) : cLoadFlagData(path, 1) {}
    void Load() override;
};

// A music module's buffer and a music object named after the file.
class cLoadMusic : public cLoadData
{
  public:
    explicit cLoadMusic(const std::string& path) : cLoadData(path) {}
    void Load() override;

    std::string secondName;
    int startOrder = 0;
    int secondOrder = 0;
};

// A stream's buffer and a stream music object named after the file.
class cLoadStream : public cLoadData
{
  public:
    explicit cLoadStream(const std::string& path) : cLoadData(path) {}
    void Load() override;
};

// Hands the job to the loading widget's queue and returns it; without a loading widget the
// job is logged and deleted, and null is returned.
cLoadData* QueueLoadJob(std::unique_ptr<cLoadData> job);
