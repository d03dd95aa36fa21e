#pragma once

class ORVMediaList;

// Told once per finished scan, on the list's thread, after the new list is in place.
class ORVMediaListDelegate
{
public:
    virtual ~ORVMediaListDelegate() = default;
    virtual void mediaListChanged(ORVMediaList *list) = 0;
};
