# Found before Debian's speechd by the Orca the journeys start (PYTHONPATH): with no speech
# client, Orca keeps no speech server and only writes what it would say to its debug file
# ("SPEECH OUTPUT: '...'"), instead of waiting on a speech dispatcher that has no sound card.
raise ImportError("no speech dispatcher in the journeys")
