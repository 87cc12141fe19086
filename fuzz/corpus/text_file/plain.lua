runWindowed=true
soundVolume=0.5
