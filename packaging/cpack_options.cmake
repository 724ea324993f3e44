# Read by cpack as it makes each package. The project's one-line summary
# would come before each component's description: each description starts
# with its own summary instead.
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
