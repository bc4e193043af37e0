// ProfMan.Profiles and its Profile items.
#pragma once
#include <string>
#include <vector>

#include "standins/server/DispatchObject.h"

namespace standin {

// ProfMan.Profiles and its Profile items.
class Profiles : public DispatchObject
{
public:
    Profiles();

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;
};

class Profile : public DispatchObject
{
public:
    explicit Profile(const std::wstring& name);

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    std::wstring name_;
};

} // namespace standin
