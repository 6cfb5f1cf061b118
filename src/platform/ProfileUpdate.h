#pragma once

#include "platform/Profile.h"

// Groups the writes made while it lives into one save of the profile (not owned).
class ProfileUpdate {
  public:
    // BeginUpdate on profile, which must outlive this object.
    explicit ProfileUpdate(Profile& profile);

    // Finish() if not yet finished; a failure is then ignored.
    ~ProfileUpdate();

    ProfileUpdate(const ProfileUpdate&) = delete;
    ProfileUpdate& operator=(const ProfileUpdate&) = delete;

    // EndUpdate once; its result (later calls return the first result).
    bool Finish();

  private:
    Profile& profile_;
    bool finished_ = false;
    bool result_ = true;
};
