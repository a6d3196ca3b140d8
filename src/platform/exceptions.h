// The framework's exceptions. They never leave the plug-in: every exported
// function and every host-called operation stops them (see plugin/).
#pragma once

class CException {
public:
    virtual ~CException() = default;
};
// A programming error, such as an index outside an array.
class CInvalidArgException : public CException {};
class CMemoryException : public CException {};
