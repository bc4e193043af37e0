// CLxLocalResource: the scope placed around every load of the library's own resources.
#pragma once

// The library's resources live in the program's own module, so the scope changes nothing; callers keep
// the bracket so that a build with a separate resource module can switch it here.
class CLxLocalResource
{
public:
    CLxLocalResource() = default;
    virtual ~CLxLocalResource() = default;
    CLxLocalResource(const CLxLocalResource&) = delete;
    CLxLocalResource& operator=(const CLxLocalResource&) = delete;
};
