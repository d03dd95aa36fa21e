# Which volume is the recorder's card, and when it comes and goes.
target_sources(orvcore PRIVATE
    desktop/ORVCardArrival.h
    desktop/ORVCardArrival.cpp
)
