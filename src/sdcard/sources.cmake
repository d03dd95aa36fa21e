target_sources(orvcore PRIVATE
)
